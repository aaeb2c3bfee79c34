// The program's start-up as a person meets it, in a folder without a password file: Qt's
// Chinese texts, then the main window. With --then-analysis it goes on to open the analysis
// window once, as the first click on the details button does, and prints how long that took.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

#include "access/password_file.h"
#include "bench/ui/shown.h"
#include "bench/ui/the_chart.h"
#include "ui/analysis_window.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    const bool then_analysis = argc > 1 && std::strcmp(argv[1], "--then-analysis") == 0;
    QApplication qt(argc, argv);
    varnel::ui::install_qt_translations(qt);
    varnel::ui::MessageBoxPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    // The password file by its bare name, in the folder the child runs in, as the program has it
    // in its data folder.
    varnel::ui::Application application(prompter, printer, varnel::access::kPasswordFileName);
    application.start();
    if (!application.main_window()) return 1;
    varnel::bench::wait_until_shown(*application.main_window());
    varnel::bench::say_shown();
    if (!then_analysis) return 0;

    application.state().record = varnel::bench::kChart;
    QElapsedTimer clock;
    clock.start();
    varnel::ui::AnalysisWindow window(application.state(), prompter, printer);
    window.show();
    varnel::bench::wait_until_shown(window);
    std::printf("analysis %lld\n", static_cast<long long>(clock.nsecsElapsed()));
    std::fflush(stdout);
    return 0;
}
