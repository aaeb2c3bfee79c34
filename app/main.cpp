#include <QApplication>

#include "access/password_file.h"
#include "packaging/app_id.h"
#include "ui/application.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QGuiApplication::setDesktopFileName(varnel::packaging::kAppId.toString());
    varnel::ui::MessageBoxPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    varnel::ui::Application application(prompter, printer, varnel::access::kPasswordFileName);
    application.start();
    return QApplication::exec();
}
