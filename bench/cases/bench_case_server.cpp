// The two back ends of the case library side by side, each with 10,000 cases, from the data
// folder's SQLite file and from a PostgreSQL database on a server of the benchmark's own, on a
// Unix socket:
//  - every case read whole (what `--cases` and an export read);
//  - every case as the 命例库 window lists it (Library::listing);
//  - the 命例库 window opening over them, built, shown and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "bench/support/benchmark_run.h"
#include "bench/ui/shown.h"
#include "cases/library.h"
#include "tests/support/pg_server.h"
#include "ui/case_library_window.h"
#include "ui/prompter.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kCases = 10000;
enum Backend { kFile, kServer };

// The lunar picks spread over the table's years, months, days and periods, each with a note.
void fill(cases::Library& library) {
    cases::Library::Batch batch(library);
    for (int i = 0; i < kCases; ++i) {
        cases::Case c;
        c.name = u"命例%1"_s.arg(i, 5, 10, QLatin1Char('0'));
        c.birth = engine::LunarBirth{{1920 + i % 100, 1 + i % 12, 1 + i % 28, false},
                                     engine::branch_at(i)};
        c.note = u"客户 %1，来访时的备注"_s.arg(i);
        batch.add(c);
    }
    batch.commit();
}

// The library of each back end, made and filled once for every repetition; null with the
// reason where the server cannot start.
cases::Library* library_of(Backend backend, QString* why) {
    static QTemporaryDir folder;
    static std::unique_ptr<cases::Library> file, server;
    static QString server_problem;
    if (backend == kFile) {
        if (!file) {
            file = std::make_unique<cases::Library>(folder.path());
            fill(*file);
        }
        return file.get();
    }
    if (!server && server_problem.isEmpty()) {
        const test_support::PgDatabase database = test_support::fresh_pg_database();
        server_problem = database.skip_reason;
        if (server_problem.isEmpty()) {
            server = std::make_unique<cases::Library>(cases::Library::Server{database.conninfo});
            fill(*server);
        }
    }
    *why = server_problem;
    return server.get();
}

// The library the benchmark's argument names, its back end as the label; null once the
// benchmark is marked skipped with the reason.
cases::Library* library_for(benchmark::State& state) {
    QString why;
    cases::Library* library = library_of(Backend(state.range(0)), &why);
    if (!library) {
        state.SkipWithError(qPrintable(why));
        return nullptr;
    }
    state.SetLabel(state.range(0) == kFile ? "SQLite" : "PostgreSQL");
    return library;
}

// Times one read of every case through `read` (Library::all or Library::listing).
template <typename Read>
void read_every_case(benchmark::State& state, Read read) {
    cases::Library* library = library_for(state);
    if (!library) return;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto read_cases = read(*library);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!read_cases || read_cases->size() != kCases)
            return state.SkipWithError(read_cases ? "cases missing"
                                                  : qPrintable(read_cases.error().message));
    }
}

void list_all(benchmark::State& state) {
    read_every_case(state, [](cases::Library& library) { return library.all(); });
}
BENCHMARK(list_all)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Arg(kFile)
    ->Arg(kServer);

void listing(benchmark::State& state) {
    read_every_case(state, [](cases::Library& library) { return library.listing(); });
}
BENCHMARK(listing)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Arg(kFile)
    ->Arg(kServer);

void case_window_opening(benchmark::State& state) {
    cases::Library* library = library_for(state);
    if (!library) return;
    ui::MessageBoxPrompter prompter;
    for (auto _ : state) {
        const auto start = Clock::now();
        ui::CaseLibraryWindow window(*library, prompter);
        window.show();
        bench::wait_until_shown(window);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(case_window_opening)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Arg(kFile)
    ->Arg(kServer);
}  // namespace

int main(int argc, char** argv) {
    varnel::bench::BenchmarkRun run(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(run.argc(), run.argv());
    return run.run();
}
