#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "access/password_file.h"
#include "app/chart_request.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/report_request.h"
#include "packaging/artwork.h"
#include "packaging/identity.h"
#include "ui/application.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"

using namespace varnel;

namespace {
// On the console, standard error carries only the program's own lines, one per problem or note:
// Qt's remarks (over ssh, say, that XDG_RUNTIME_DIR is not set) would read as one more of them.
void keep_qt_quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(message), stderr);
        std::abort();
    }
}

// The windows, with the password file and the about picture in the data folder the command line
// chose. Only here does the program need a window system.
int run_windows(int& argc, char** argv, const app::CommandLine& command_line) {
    const app::DataFolder folder = app::choose_data_folder(command_line.parser());
    if (folder.path.isEmpty()) {
        app::print_error(folder.error);
        return app::kExitFailure;
    }
    QApplication qt(argc, argv);
    ui::install_qt_translations(qt);
    // The program runs in its data folder, as the menu entry's shell launcher once made it do:
    // the about window keeps finding tubiao.bmp by its bare name at each opening, and nothing
    // else that reads by bare name has to learn where the folder is.
    QDir::setCurrent(folder.path);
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
    QCoreApplication::setApplicationVersion(packaging::kVersion.toString());

    app::CommandLine command_line;
    {
        // Only a core application while the command line is read and console requests are
        // answered, so they work where there is no display; it goes before the windows' own.
        QCoreApplication core(argc, argv);
        ui::install_qt_translations(core);
        if (const auto status = command_line.read(QCoreApplication::arguments())) return *status;
        // Chart requests are answered here, on the console.
        if (app::asks_for_chart(command_line.parser()) && !app::paints(command_line.parser()))
            return app::answer_chart_request(command_line.parser());
    }
    // Requests that paint without showing anything (a report to PDF) go here, with an offscreen
    // QGuiApplication of their own: the faces and the PDF writer need one, a display they do not.
    if (app::asks_for_chart(command_line.parser())) {
        qInstallMessageHandler(keep_qt_quiet);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Only the program's name: Qt's window options (-platform xcb) are for the windows, and
        // taken here they would ask for a display after all.
        int painting_argc = 1;
        QGuiApplication painting(painting_argc, argv);
        return app::answer_chart_request(command_line.parser());
    }
    return run_windows(argc, argv, command_line);
}
