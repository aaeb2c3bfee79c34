#pragma once
#include <QColor>
#include <QString>

class QFont;
class QLabel;
class QLineEdit;
class QWidget;

namespace varnel::ui {
// Puts a control where the window table puts it; all four numbers are layout units.
void place(QWidget* control, int x, int y, int width, int height);

// A static label as the tables describe them: it takes no input (disabled), but keeps the
// colours of an enabled one, so a disabled caption does not turn grey.
QLabel* static_label(QWidget* parent, const QString& name, const QString& text, const QFont& font);
// The same label, put where the window table puts it.
QLabel* static_label(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                     int x, int y, int width, int height);

// Text and background colours of a label, field or text area, for every state of the widget.
void paint(QWidget* control, const QColor& text, const QColor& background);

// The field takes only what it can show: typing stops at its right edge instead of scrolling.
void stop_at_right_edge(QLineEdit* field);

// A modal window as the tables describe them: its name and title, a title bar with a close box
// and nothing else, 12 pt text, and its place on the screen and fixed size in layout units.
void set_up_dialog(QWidget* window, const QString& name, const QString& title, int x, int y,
                   int width, int height);
}  // namespace varnel::ui
