#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "access/password_file.h"
#include "app/arguments.h"
#include "app/case_request.h"
#include "app/chart_request.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/find_pillars_request.h"
#include "app/run_mode.h"
#include "app/solar_terms_request.h"
#include "packaging/artwork.h"
#include "packaging/identity.h"
#include "ui/application.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
const QString kNoDisplay =
    u"无法打开窗口：没有可用的图形显示（不开窗口的用法见 varnel --help）。"_s;

// On the console, standard error carries only the program's own lines, one per problem or note:
// Qt's remarks (over ssh, say, that XDG_RUNTIME_DIR is not set) would read as one more of them.
// Its errors still come through, and so does the program's own log (varnel.*), which speaks only
// when QT_LOGGING_RULES turned it on.
void console_messages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool ours = context.category && std::strncmp(context.category, "varnel.", 7) == 0;
    if (!ours && (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)) return;
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
    if (type == QtFatalMsg) std::abort();
}

// What Qt says while the window system starts, held until it is up.
QStringList& held_messages() {
    static QStringList held;
    return held;
}

// A window system that cannot start (no display over ssh) is one line of ours and status 1,
// instead of Qt's English lines about plugins and an abort.
void starting_windows(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        app::print_error(kNoDisplay);
        std::_Exit(app::kExitFailure);
    }
    held_messages().append(qFormatLogMessage(type, context, message));
}

int answer_on_the_console(QCoreApplication& qt, app::CommandLine& command_line) {
    ui::install_qt_translations(qt);
    if (command_line.answers_at_once()) return command_line.answer();
    const app::Request& request = command_line.request();
    switch (request.action) {
        case app::Action::Chart:
            return app::answer_chart_request(request);
        case app::Action::SolarTerms:
            // Only the calendar: nothing of a birth, so no password either.
            return app::answer_solar_terms_request(request.year);
        case app::Action::FindPillars:
            // Only the calendar, as the terms: no folder and no password.
            return app::answer_find_pillars_request(request);
        case app::Action::ListCases:
        case app::Action::ShowCase:
        case app::Action::DeleteCase:
        case app::Action::ExportCases:
        case app::Action::ImportCases:
        case app::Action::TagCase:
        case app::Action::FindCases:
        case app::Action::RechargeCase:
        case app::Action::BackupCases:
        case app::Action::RestoreCases:
            return app::answer_case_request(request);
        case app::Action::Windows:
            break;
    }
    return app::kExitFailure;  // the windows are never started from here
}

// The windows, with the password file and the about picture in the data folder the command line
// chose. Only here does the program need a window system.
int run_windows(int& argc, char** argv, const app::Request& request) {
    const app::DataFolder folder = app::choose_data_folder(request.data_folder);
    if (folder.path.isEmpty()) {
        app::print_error(folder.error);
        return app::kExitFailure;
    }
    QtMessageHandler qt_default = qInstallMessageHandler(starting_windows);
    QApplication qt(argc, argv);
    qInstallMessageHandler(qt_default);
    for (const QString& held : std::as_const(held_messages()))
        std::fputs(qPrintable(held + u'\n'), stderr);
    held_messages().clear();

    ui::install_qt_translations(qt);
    QGuiApplication::setDesktopFileName(packaging::kAppId.toString());
    QApplication::setWindowIcon(packaging::window_icon());
    ui::MessageBoxPrompter prompter;
    ui::DocumentPrinter printer;
    ui::Application application(prompter, printer,
                                QDir(folder.path).filePath(access::kPasswordFileName));
    application.start();
    return QApplication::exec();
}
}  // namespace

int main(int argc, char** argv) {
    app::reserve_standard_streams();
    QCoreApplication::setApplicationVersion(packaging::kVersion.toString());
    const app::Arguments arguments = app::arguments_of(argc, argv);
    if (!arguments.refused.isEmpty()) {
        app::print_error(arguments.refused);
        return app::kExitUsage;
    }
    app::CommandLine command_line(arguments.list);
    const app::RunMode mode = app::run_mode(command_line);
    if (mode != app::RunMode::Windows) qInstallMessageHandler(console_messages);

    switch (mode) {
        case app::RunMode::Console: {
            // Only a core application: console answers work where there is no display at all.
            QCoreApplication qt(argc, argv);
            return answer_on_the_console(qt, command_line);
        }
        case app::RunMode::Painting: {
            // The faces and the PDF writer need a QGuiApplication, a display they do not: the
            // offscreen platform, named as an argument, which wins over the environment's without
            // changing it. Qt's own window options are left out: they are for the windows, and here
            // they would ask for a display after all.
            char platform_option[] = "-platform";
            char platform[] = "offscreen";
            char* painting_argv[] = {argv[0], platform_option, platform, nullptr};
            int painting_argc = 3;
            QGuiApplication qt(painting_argc, painting_argv);
            return answer_on_the_console(qt, command_line);
        }
        case app::RunMode::Windows:
            break;
    }
    return run_windows(argc, argv, command_line.request());
}
