#include "ui/fonts.h"

#include <QFontInfo>
#include <QStringList>

namespace varnel::ui {
namespace {
// Qt skips a family it cannot find when a list of families is given, so without a real Arial
// the Latin text would come from the Chinese face. Asked for Arial alone, the platform names
// its stand-in (Liberation Sans on Debian), which then follows Arial in the list.
QStringList families() {
    const QString arial = QStringLiteral("Arial");
    QStringList list{arial};
    const QString stand_in = QFontInfo(QFont(arial)).family();
    if (stand_in != arial) list << stand_in;
    list << QStringLiteral("Noto Sans CJK SC");
    return list;
}
}  // namespace

QFont ui_font(int point_size, bool bold, bool underline) {
    static const QStringList kFamilies = families();
    QFont font;
    font.setFamilies(kFamilies);
    font.setPointSize(point_size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setUnderline(underline);
    return font;
}
}  // namespace varnel::ui
