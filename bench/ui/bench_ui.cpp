// The waits a person notices, offscreen:
//  - opening the analysis window over the main window (destiny text, report, window built,
//    shown and painted), once the program has opened it before, in this process;
//  - its first opening in a freshly started program, in a child process;
//  - start-up: from starting the program until its main window is shown and painted, against a
//    bare Qt window with one Chinese label started the same way in the same run. The ratios of
//    wall time and peak memory are the figures that carry from one machine to another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

#include "access/password_file.h"
#include "bench/support/benchmark_run.h"
#include "bench/ui/launch.h"
#include "bench/ui/shown.h"
#include "bench/ui/the_chart.h"
#include "ui/analysis_window.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"
#include "ui/solar_term_chart_window.h"

using namespace Qt::StringLiterals;

namespace {
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void analysis_window_opening(benchmark::State& state) {
    varnel::ui::AppState app_state;
    app_state.record = varnel::bench::kChart;
    varnel::ui::MessageBoxPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    // As in the program, the main window is up and the window has opened once before.
    // The settings window is never opened here; the password file's name is the program's own.
    varnel::ui::MainWindow main_window(app_state, prompter, printer,
                                       varnel::access::kPasswordFileName);
    main_window.show();
    varnel::bench::wait_until_shown(main_window);
    {
        varnel::ui::AnalysisWindow first(app_state, prompter, printer);
        first.show();
        varnel::bench::wait_until_shown(first);
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        varnel::ui::AnalysisWindow window(app_state, prompter, printer);
        window.show();
        varnel::bench::wait_until_shown(window);
        state.SetIterationTime(seconds_since(start));
    }
}
BENCHMARK(analysis_window_opening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// 专业排盘 built, shown and painted over the main window, after a first opening; the sex known,
// so its luck pillars are there too.
void solar_term_chart_window_opening(benchmark::State& state) {
    varnel::ui::AppState app_state;
    varnel::ui::MessageBoxPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    varnel::ui::MainWindow main_window(app_state, prompter, printer,
                                       varnel::access::kPasswordFileName);
    main_window.show();
    varnel::bench::wait_until_shown(main_window);
    std::optional<varnel::engine::Sex> sex = varnel::engine::Sex::Female;
    const varnel::engine::LunarBirth& picks = varnel::bench::kChart.birth;
    const auto no_printer = [] { return std::unique_ptr<QPrinter>(); };
    {
        varnel::ui::SolarTermChartWindow first(picks, sex, prompter, no_printer);
        first.show();
        varnel::bench::wait_until_shown(first);
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        varnel::ui::SolarTermChartWindow window(picks, sex, prompter, no_printer);
        window.show();
        varnel::bench::wait_until_shown(window);
        state.SetIterationTime(seconds_since(start));
    }
}
BENCHMARK(solar_term_chart_window_opening)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// In an open 专业排盘 with the fourth luck pillar chosen, a click on one of its years until the
// window has painted that year's months and relations; each time another year.
void solar_term_chart_window_switching_years(benchmark::State& state) {
    varnel::ui::MessageBoxPrompter prompter;
    std::optional<varnel::engine::Sex> sex = varnel::engine::Sex::Male;
    const auto no_printer = [] { return std::unique_ptr<QPrinter>(); };
    varnel::ui::SolarTermChartWindow window(varnel::bench::kChart.birth, sex, prompter, no_printer);
    window.show();
    varnel::bench::wait_until_shown(window);
    const auto click = [&window](const QString& name) {
        auto* cell = window.findChild<QLabel*>(name);
        const QPointF at(cell->width() / 2.0, cell->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, cell->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cell, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, cell->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cell, &release);
    };
    click(u"st_luck_3"_s);
    QCoreApplication::processEvents();
    int year = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        click(u"st_year_%1"_s.arg(year));
        window.repaint();
        QCoreApplication::processEvents();
        state.SetIterationTime(seconds_since(start));
        year = (year + 1) % 10;
    }
}
BENCHMARK(solar_term_chart_window_switching_years)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// Each child runs in a fresh folder, so it finds no password file and opens the main window.
std::optional<varnel::bench::Launch> launch_in_fresh_folder(const char* program,
                                                            const QStringList& arguments = {}) {
    QTemporaryDir folder;
    if (!folder.isValid()) return std::nullopt;
    return varnel::bench::launch(QString::fromLocal8Bit(program), arguments, folder.path());
}

void analysis_window_first_opening(benchmark::State& state) {
    for (auto _ : state) {
        const auto run = launch_in_fresh_folder(VARNEL_START_UP_PROGRAM, {u"--then-analysis"_s});
        const qsizetype at = run ? run->output.indexOf("analysis ") : -1;
        if (at < 0) {
            state.SkipWithError("the program did not open its analysis window");
            break;
        }
        const QByteArray nanoseconds = run->output.mid(at + 9).split('\n').first();
        state.SetIterationTime(nanoseconds.toLongLong() / 1e9);
    }
}
BENCHMARK(analysis_window_first_opening)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The time is the program's; the peer's figures and the two ratios are counters.
void start_up(benchmark::State& state) {
    double program_seconds = 0, peer_seconds = 0, program_mib = 0, peer_mib = 0;
    bool peer_first = false;
    for (auto _ : state) {
        // Turn about, so that neither always meets the caches the other warmed.
        std::optional<varnel::bench::Launch> program, peer;
        if (peer_first) peer = launch_in_fresh_folder(VARNEL_START_UP_PEER);
        program = launch_in_fresh_folder(VARNEL_START_UP_PROGRAM);
        if (!peer_first) peer = launch_in_fresh_folder(VARNEL_START_UP_PEER);
        peer_first = !peer_first;
        if (!program || !peer) {
            state.SkipWithError(program ? "the peer did not show its window"
                                        : "the program did not show its main window");
            break;
        }
        state.SetIterationTime(program->seconds_to_shown);
        program_seconds += program->seconds_to_shown;
        peer_seconds += peer->seconds_to_shown;
        program_mib += program->peak_rss_mib;
        peer_mib += peer->peak_rss_mib;
    }
    if (peer_seconds <= 0 || peer_mib <= 0) return;
    using benchmark::Counter;
    state.counters["peer_ms"] = Counter(peer_seconds * 1000, Counter::kAvgIterations);
    state.counters["rss_MiB"] = Counter(program_mib, Counter::kAvgIterations);
    state.counters["peer_rss_MiB"] = Counter(peer_mib, Counter::kAvgIterations);
    state.counters["time_ratio"] = program_seconds / peer_seconds;
    state.counters["rss_ratio"] = program_mib / peer_mib;
}
BENCHMARK(start_up)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
}  // namespace

int main(int argc, char** argv) {
    // The windows and the children they start draw offscreen, whatever the desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    varnel::bench::BenchmarkRun run(argc, argv);
    QApplication qt(run.argc(), run.argv());
    return run.run();
}
