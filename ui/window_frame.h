#pragma once
#include <QString>

class QWidget;

namespace varnel::ui {
// Sets up a window before its controls: its name and title, the layout units for the screen it
// opens on (kept on the window, so every control placed in it follows them), its size and its
// place on that screen, 12 pt text, and Enter pressing whichever push button has the focus, as
// Space does. Numbers are the window table's, in layout units. The window opens on its
// parent's screen, or on the primary screen; where the table's place would leave part of it
// off that screen, it moves just far enough to lie wholly on it.

// A modal window: a title bar with a close box and nothing else, and a fixed size.
void set_up_dialog(QWidget* window, const QString& name, const QString& title, int x, int y,
                   int width, int height);
// The main window: its flags are the caller's; the user may resize it.
void set_up_main_window(QWidget* window, const QString& name, const QString& title, int x, int y,
                        int width, int height);
}  // namespace varnel::ui
