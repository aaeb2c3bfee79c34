#pragma once
#include <QColor>
#include <QString>

#include "ui/units.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace varnel::ui {
// Puts a control where the window table puts it; all four numbers are layout units, in the
// units its window was laid out in.
void place(QWidget* control, int x, int y, int width, int height);

// Gives a control the program's faces at the table's size, in its window's units.
void set_font(QWidget* control, Face face);

// A static label as the tables describe them: it takes no input (disabled), but keeps the
// colours of an enabled one, so a disabled caption does not turn grey.
QLabel* static_label(QWidget* parent, const QString& name, const QString& text, Face face);
// The same label, put where the window table puts it.
QLabel* static_label(QWidget* parent, const QString& name, const QString& text, Face face, int x,
                     int y, int width, int height);

// A 12 pt push button where the table puts it. It is never a dialog's default by itself: Enter
// presses the button that has the focus (see set_up_dialog), or the one a window makes its
// default. A screen reader names it by its text without the blanks that space it out.
QPushButton* push_button(QWidget* parent, const QString& name, const QString& text, int x, int y,
                         int width, int height);

// A password field of the tables: dots for what is typed, ten characters at the most.
QLineEdit* password_field(QWidget* parent, const QString& name);

// Text and background colours of a label, field or text area, for every state of the widget.
void paint(QWidget* control, const QColor& text, const QColor& background);

// The field takes only what it can show: typing stops at its right edge instead of scrolling.
void stop_at_right_edge(QLineEdit* field);
}  // namespace varnel::ui
