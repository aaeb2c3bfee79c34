#pragma once
#include <QCoreApplication>
#include <QObject>
#include <memory>

#include "access/password_file.h"
#include "ui/app_state.h"

namespace varnel::ui {
// Qt's own texts (standard buttons, context menus, file and print dialogs) in Simplified Chinese,
// whatever the user's locale, since every text of the program is Chinese; the default locale
// is Chinese (China) for the names of months and days. False when Qt's translation file is not
// installed; its texts then stay English.
bool install_qt_translations(QCoreApplication& app);

class LoginWindow;
class MainWindow;
class Prompter;
class ReportPrinter;

// The program's root: it owns the shared texts, opens the first window and, after a correct
// password, the main window. The program ends with its last window (Qt's default).
class Application final : public QObject {
    Q_OBJECT
public:
    // Every window it opens reads and writes the password file at `password_path`.
    Application(Prompter& prompter, ReportPrinter& printer, const QString& password_path);
    ~Application() override;

    // Opens exactly one window: the login window while the guard is on, else the main window.
    void start();

    AppState& state() { return state_; }
    MainWindow* main_window() const { return main_.get(); }
    LoginWindow* login_window() const { return login_.get(); }

private:
    void open_main_window();

    AppState state_;
    Prompter& prompter_;
    ReportPrinter& printer_;
    const access::PasswordFile passwords_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<LoginWindow> login_;
};
}  // namespace varnel::ui
