// What an opening of a window keeps: the window opened from its button on the main window and
// closed again, thousands of times, offscreen, and the resident memory measured before and after
// (after a first hundred, which fill Qt's caches of glyphs, styles and fonts once for all).
// Counters: `KiB_per_opening` of resident memory (the goal is 0), `MiB_grown` over all the
// openings, and `heap_KiB_per_opening`, what the heap holds more, apart from the pages the
// allocator keeps around it. Run: `build/bench/ui/bench_window_memory` (about ten seconds).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

#include "bench/support/benchmark_run.h"
#include "bench/ui/shown.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kWarmUp = 100;

// What the program holds of the heap, whatever the pages the allocator keeps around it.
double allocated_kib() { return double(mallinfo2().uordblks) / 1024.0; }

double resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Presses the button and closes the modal window it opens once that is shown, as a person who
// glances at it.
void open_and_close(QPushButton* button) {
    QTimer::singleShot(0, [] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return;
        varnel::bench::wait_until_shown(*window);
        window->close();
    });
    button->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void openings(benchmark::State& state, const QString& button_name) {
    QTemporaryDir folder;
    varnel::ui::AppState app_state;
    varnel::ui::MessageBoxPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    varnel::ui::MainWindow main_window(app_state, prompter, printer,
                                       folder.filePath(u"data1.txt"_s));
    main_window.show();
    varnel::bench::wait_until_shown(main_window);
    // Lunar 1985-07-13, period 未, calculated as a person picks it.
    for (const auto& [list, item] : {std::pair{u"ddlb_2"_s, u"1985"_s},
                                     {u"ddlb_3"_s, u"7"_s},
                                     {u"ddlb_4"_s, u"13"_s},
                                     {u"ddlb_1"_s, u"未(13:00--14:59)"_s}})
        main_window.findChild<QComboBox*>(list)->setCurrentText(item);
    main_window.findChild<QPushButton*>(u"cb_2"_s)->click();
    auto* button = main_window.findChild<QPushButton*>(button_name);
    for (int i = 0; i < kWarmUp; ++i) open_and_close(button);

    const double before = resident_kib();
    const double held = allocated_kib();
    const int count = int(state.range(0));
    for (auto _ : state)
        for (int i = 0; i < count; ++i) open_and_close(button);
    const double grown = resident_kib() - before;
    state.counters["heap_KiB_per_opening"] = (allocated_kib() - held) / count;
    state.counters["KiB_per_opening"] = grown / count;
    state.counters["MiB_grown"] = grown / 1024.0;
}

void analysis_window_openings(benchmark::State& state) { openings(state, u"cb_4"_s); }
// One run each: the figure is memory, which repetitions would only pile up.
BENCHMARK(analysis_window_openings)
    ->Arg(3000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);

void solar_term_chart_window_openings(benchmark::State& state) { openings(state, u"cb_paipan"_s); }
BENCHMARK(solar_term_chart_window_openings)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    varnel::bench::BenchmarkRun run(argc, argv);
    QApplication qt(run.argc(), run.argv());
    return run.run();
}
