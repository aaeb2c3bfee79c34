#include "ui/fonts.h"

#include <QStringList>

namespace ui {
QFont ui_font(int point_size, bool bold, bool underline) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(point_size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setUnderline(underline);
    return font;
}
}  // namespace ui
