#include <QApplication>

#include "ui/application.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    ui::MessageBoxPrompter prompter;
    ui::DocumentPrinter printer;
    ui::Application application(prompter, printer);
    application.start();
    return QApplication::exec();
}
