#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

#include "engine/calendar/sex.h"
#include "ui/app_state.h"
#include "window_test_support.h"

class QWidget;

namespace varnel::cases {
class Library;
}
namespace varnel::ui {
class MainWindow;
}

namespace ui_test {
// Every window of the program, built as the program builds it: the login window on its own,
// every other window over the main window, so on the main window's screen. The analysis window
// shows a whole report. A window joins the program's list here, and so every test that walks
// the list.
class ProgramWindows {
public:
    ProgramWindows();
    ~ProgramWindows();

    // The object names of all windows, the main window first.
    static QStringList names();
    // The window of that object name, built on first use and kept until the end.
    QWidget* window(const QString& name);
    varnel::ui::MainWindow* main();

    // The password file the windows are given; nothing writes it unless a test does.
    test_support::PasswordFolder folder;
    varnel::ui::AppState state;
    RecordingPrompter prompter;
    RecordingPrinter printer;
    std::optional<varnel::engine::Sex> sex;  // what 专业排盘 was told

private:
    // The case library of the password file's folder, for the case windows.
    std::unique_ptr<varnel::cases::Library> library_;
    std::unique_ptr<varnel::ui::MainWindow> main_;
    std::map<QString, std::unique_ptr<QWidget>> others_;
};
}  // namespace ui_test
