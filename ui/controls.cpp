#include "ui/controls.h"

#include <QLabel>
#include <QPalette>

#include "ui/units.h"

namespace ui {
namespace {
// The disabled colour group copies the active one, so "disabled" only means "no input".
void keep_active_colours(QPalette& palette) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
}
}  // namespace

void place(QWidget* control, int x, int y, int width, int height) {
    control->setGeometry(units(x), units(y), units(width), units(height));
}

QLabel* static_label(QWidget* parent, const QString& name, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    keep_active_colours(palette);
    label->setPalette(palette);
    label->setEnabled(false);
    return label;
}

void paint(QWidget* control, const QColor& text, const QColor& background) {
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::Base, background);
    }
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void make_dialog_frame(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}
}  // namespace ui
