#include "ui/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include "ui/fonts.h"
#include "ui/units.h"

namespace varnel::ui {
namespace {
// The disabled colour group copies the active one, so "disabled" only means "no input".
void keep_active_colours(QPalette& palette) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
}

// Qt's line edit keeps this many pixels free on either side of its text.
constexpr int kLineEditTextMargin = 2;

class FitsTheField final : public QValidator {
public:
    explicit FitsTheField(QLineEdit* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int&) const override {
        QStyleOptionFrame option;
        option.initFrom(field_);
        const QRect contents =
            field_->style()->subElementRect(QStyle::SE_LineEditContents, &option, field_);
        const QMargins margins = field_->textMargins();
        const int room =
            contents.width() - margins.left() - margins.right() - 2 * kLineEditTextMargin;
        return field_->fontMetrics().horizontalAdvance(shown(input)) <= room ? Acceptable : Invalid;
    }

private:
    QString shown(const QString& input) const {
        if (field_->echoMode() == QLineEdit::Normal) return input;
        const int mask =
            field_->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field_);
        return QString(input.size(), QChar(mask));
    }

    QLineEdit* field_;
};
}  // namespace

void stop_at_right_edge(QLineEdit* field) { field->setValidator(new FitsTheField(field)); }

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

QLabel* static_label(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                     int x, int y, int width, int height) {
    QLabel* label = static_label(parent, name, text, font);
    place(label, x, y, width, height);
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

void set_up_dialog(QWidget* window, const QString& name, const QString& title, int x, int y,
                   int width, int height) {
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFont(ui_font(12));
    window->move(units(x), units(y));
    window->setFixedSize(units(width), units(height));
}
}  // namespace varnel::ui
