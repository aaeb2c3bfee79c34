#include "ui/controls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace varnel::ui {
namespace {
// The disabled colour group copies the active one, so "disabled" only means "no input".
void keep_active_colours(QPalette& palette) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
}

constexpr int kPasswordMaxLength = 10;

// Qt's line edit keeps this many pixels free on either side of its text.
constexpr int kLineEditTextMargin = 2;

class FitsTheField final : public QValidator {
public:
    explicit FitsTheField(QLineEdit* field) : QValidator(field), field_(field) {}

    // Measures against the field as it is at this edit, so the field may be placed after the
    // validator is set, as LoginWindow does. With contents 100 pixels wide and no text margins,
    // room is 96: text 96 wide is taken, 97 refused.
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
    // A masked field is measured by what it draws: three typed letters count as three mask
    // characters, however wide the letters are.
    QString shown(const QString& input) const {
        if (field_->echoMode() == QLineEdit::Normal) return input;
        const int mask =
            field_->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field_);
        return QString(input.size(), QChar(mask));
    }

    QLineEdit* field_;
};
}  // namespace

QLineEdit* password_field(QWidget* parent, const QString& name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(kPasswordMaxLength);
    return field;
}

// The field owns the validator as its child. A field has one validator at a time, so setting
// another ends this limit.
void stop_at_right_edge(QLineEdit* field) { field->setValidator(new FitsTheField(field)); }

void place(QWidget* control, int x, int y, int width, int height) {
    control->setGeometry(Units::of(control).rect(x, y, width, height));
}

void set_font(QWidget* control, Face face) { control->setFont(Units::of(control).font(face)); }

QLabel* static_label(QWidget* parent, const QString& name, const QString& text, Face face) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    set_font(label, face);
    QPalette palette = label->palette();
    keep_active_colours(palette);
    label->setPalette(palette);
    label->setEnabled(false);
    return label;
}

QLabel* static_label(QWidget* parent, const QString& name, const QString& text, Face face, int x,
                     int y, int width, int height) {
    QLabel* label = static_label(parent, name, text, face);
    place(label, x, y, width, height);
    return label;
}

QPushButton* push_button(QWidget* parent, const QString& name, const QString& text, int x, int y,
                         int width, int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    set_font(button, Face{12});
    // Qt makes a push button in a dialog auto-default unless told otherwise.
    button->setAutoDefault(false);
    button->setAccessibleName(QString(text).remove(u' '));
    place(button, x, y, width, height);
    return button;
}

namespace {
// The style keeps what it drew of a control (a scroll bar's groove, handle and arrows) in the
// pixmap cache under the identity of its palette. A palette made afresh for each window would
// leave a new set of pixmaps behind at each opening, thousands of openings filling the cache:
// so each pair of colours has one palette for the run, with every role set, which a widget
// then takes as it is instead of making a copy of its own.
const QPalette& shared_palette(const QWidget* control, const QColor& text,
                               const QColor& background) {
    static QHash<QString, QPalette> palettes;
    const QString key = QString::fromLatin1(control->metaObject()->className()) + u' ' +
                        text.name(QColor::HexArgb) + u' ' + background.name(QColor::HexArgb);
    if (const auto found = palettes.constFind(key); found != palettes.cend()) return *found;
    QPalette palette = QApplication::palette(control);
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::Base, background);
    }
    return *palettes.insert(key, palette);
}
}  // namespace

void paint(QWidget* control, const QColor& text, const QColor& background) {
    const QPalette& palette = shared_palette(control, text, background);
    control->setPalette(palette);
    // Left to inherit it, each scroll bar would make a copy of its own.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        area->verticalScrollBar()->setPalette(palette);
        area->horizontalScrollBar()->setPalette(palette);
    }
    control->setAutoFillBackground(true);
}
}  // namespace varnel::ui
