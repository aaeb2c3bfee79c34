#include "ui/about_window.h"
#include "ui/instructions_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"

// The three windows that need nothing of the main window but its state.
namespace varnel::ui {
void MainWindow::open_settings() {
    SettingsWindow window(state_, prompter_, passwords_, this);
    window.exec();
}

void MainWindow::open_instructions() {
    InstructionsWindow window(this);
    window.exec();
}

void MainWindow::open_about() {
    AboutWindow window(this);
    window.exec();
}
}  // namespace varnel::ui
