// Times the two waits a person notices, offscreen:
//  - opening the analysis window over the main window: destiny text, report, window built,
//    shown and painted; the first opening of the run and the median of the later ones;
//  - start-up: from launching the program (this executable again, as a child) until its main
//    window is shown and painted, the median over several launches.
#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "access/password_file.h"
#include "ui/analysis_window.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"

using namespace Qt::StringLiterals;

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kOpenings = 50;
constexpr int kLaunches = 20;
const QString kChildFlag = u"--start-up-child"_s;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Shown means exposed and painted once.
void wait_until_shown(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

double open_analysis_window(varnel::ui::AppState& state, varnel::ui::Prompter& prompter,
                            varnel::ui::ReportPrinter& printer) {
    const auto start = Clock::now();
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    window.show();
    wait_until_shown(window);
    return ms_since(start);
}

// The child: the program's own start-up, in a folder without a password file.
int start_up_child(int argc, char** argv) {
    QApplication qt(argc, argv);
    varnel::ui::MessageBoxPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    varnel::ui::Application application(prompter, printer, varnel::access::kPasswordFileName);
    application.start();
    if (!application.main_window()) return 1;
    wait_until_shown(*application.main_window());
    std::puts("shown");
    std::fflush(stdout);
    return 0;
}

double launch_once(const QString& program, const QString& folder) {
    QProcess child;
    child.setWorkingDirectory(folder);
    const auto start = Clock::now();
    child.start(program, {kChildFlag});
    while (!child.canReadLine() && child.waitForReadyRead(10000)) {
    }
    const double ms = ms_since(start);
    child.waitForFinished();
    return child.readLine().startsWith("shown") ? ms : -1;
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == kChildFlag) return start_up_child(argc, argv);

    QApplication qt(argc, argv);
    varnel::ui::AppState state;
    state.record.gst1 = u"乙丑甲申己亥辛未牛"_s;
    state.record.gy1 = u"7"_s;
    state.record.gs1 = u"未"_s;
    varnel::ui::MessageBoxPrompter prompter;
    varnel::ui::DocumentPrinter printer;

    // As in the program, the main window is up before the analysis window first opens.
    // The benchmark runs in a folder of its own; the settings window is never opened.
    varnel::ui::MainWindow main_window(state, prompter, printer, varnel::access::kPasswordFileName);
    main_window.show();
    wait_until_shown(main_window);

    const double first = open_analysis_window(state, prompter, printer);
    std::vector<double> openings;
    for (int i = 0; i < kOpenings; ++i)
        openings.push_back(open_analysis_window(state, prompter, printer));
    std::printf(
        "analysis window: first opening %.1f ms, median of %d later %.1f ms, max %.1f ms"
        " (target < 30 ms)\n",
        first, kOpenings, median(openings), *std::max_element(openings.begin(), openings.end()));

    QTemporaryDir folder;
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> launches;
    for (int i = 0; i < kLaunches; ++i) {
        const double ms = launch_once(self, folder.path());
        if (ms < 0) {
            std::puts("start-up: the child did not show its main window");
            return 1;
        }
        launches.push_back(ms);
    }
    std::printf(
        "start-up to shown main window: median of %d launches %.1f ms, max %.1f ms"
        " (target < 300 ms)\n",
        kLaunches, median(launches), *std::max_element(launches.begin(), launches.end()));
    return 0;
}
