#pragma once
#include <QColor>
#include <QString>

class QFont;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {
// Puts a control where the window table puts it; all four numbers are layout units.
void place(QWidget* control, int x, int y, int width, int height);

// A static label as the tables describe them: it takes no input (disabled), but keeps the
// colours of an enabled one, so a disabled caption does not turn grey.
QLabel* static_label(QWidget* parent, const QString& name, const QString& text, const QFont& font);

// Text and background colours of a label, field or text area, for every state of the widget.
void paint(QWidget* control, const QColor& text, const QColor& background);

// The field takes only what it can show: typing stops at its right edge instead of scrolling.
void stop_at_right_edge(QLineEdit* field);

// Window flags of the modal windows: a title bar and a close box, nothing else.
void make_dialog_frame(QWidget* window);
}  // namespace ui
