#include "ui/application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "access/guard.h"
#include "packaging/identity.h"
#include "ui/login_window.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
bool install_qt_translations(QCoreApplication& app) {
    // Qt's widgets take their month and day names, and the file dialog its dates, from the
    // default locale; they are Chinese too, whatever the desktop's locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (!translator->load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

Application::Application(Prompter& prompter, ReportPrinter& printer, const QString& password_path)
    : prompter_(prompter), printer_(printer), passwords_(password_path) {
    QCoreApplication::setApplicationName(packaging::kLatinName.toString());
}

Application::~Application() = default;

void Application::start() {
    const access::Startup startup = access::startup_decision(passwords_.read_line());
    state_.mima = startup.mima;
    if (startup.first == access::FirstWindow::Main) {
        open_main_window();
        return;
    }
    login_ = std::make_unique<LoginWindow>(prompter_, passwords_);
    // The main window is up before the login window goes, so the program never runs out of
    // windows in between.
    connect(login_.get(), &LoginWindow::passed, this, &Application::open_main_window);
    connect(login_.get(), &QDialog::finished, this, [this] { login_.release()->deleteLater(); });
    login_->show();
}

void Application::open_main_window() {
    main_ = std::make_unique<MainWindow>(state_, prompter_, printer_, passwords_);
    main_->show();
}
}  // namespace varnel::ui
