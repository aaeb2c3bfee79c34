// The case library with 10,000 cases, as a practice that kept charts for years has it:
//  - one save, synced to the disk, into that library;
//  - an import of all 10,000 from CSV into an empty library;
//  - `varnel --import-cases` of a million rows, its time and its peak memory;
//  - `varnel --cases` listing them, the program started as a child;
//  - `varnel --find-cases` of a day pillar, one indexed query on the kept pillars;
//  - the 命例库 window opening over them (and over 100,000), built, shown and painted;
//  - one keystroke in its search field, the table filtered and painted again (10,000 and
//    100,000).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/benchmark_run.h"
#include "bench/ui/shown.h"
#include "cases/csv.h"
#include "cases/library.h"
#include "ui/case_library_window.h"
#include "ui/prompter.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kCases = 10000;
constexpr int kMillion = 1000000;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every tenth a Gregorian clock time with true solar time, the rest lunar picks spread over the
// table's years, months, days and periods, each with a short note.
QList<cases::Case> many_cases(int first = 0, int count = kCases) {
    QList<cases::Case> list;
    for (int i = first; i < first + count; ++i) {
        cases::Case c;
        c.name = u"命例%1"_s.arg(i, 7, 10, QLatin1Char('0'));
        if (i % 10 == 9) {
            engine::BirthMoment moment;
            moment.date = QDate(1921, 1, 1).addDays(i % 20000 * 3);
            moment.time = QTime(i % 24, i % 60);
            moment.longitude = 100.0 + i % 30;
            c.birth = moment;
        } else {
            c.birth = engine::LunarBirth{{1920 + i % 100, 1 + i % 12, 1 + i % 28, false},
                                         engine::branch_at(i)};
        }
        if (i % 3 == 0) c.sex = i % 2 ? engine::Sex::Male : engine::Sex::Female;
        c.note = u"客户 %1，来访时的备注"_s.arg(i);
        list.append(c);
    }
    return list;
}

// The folder of a library with `count` cases, made once for all figures but the import.
QString full_folder(int count = kCases) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& dir = folders[count];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        cases::Library library(dir->path());
        cases::Library::Batch batch(library);
        for (int first = 0; first < count; first += kCases) {
            for (cases::Case& c : many_cases(first, std::min(kCases, count - first))) batch.add(c);
        }
        batch.commit();
    }
    return dir->path();
}

void one_save(benchmark::State& state) {
    cases::Library library(full_folder());
    int n = 0;
    for (auto _ : state) {
        cases::Case c;
        c.name = u"新命例%1"_s.arg(++n);
        c.birth = engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu};
        c.note = u"一条备注"_s;
        const auto start = Clock::now();
        const auto error = library.save(c);
        state.SetIterationTime(seconds_since(start));
        if (error) state.SkipWithError(qPrintable(error->message));
    }
    // The cases it added go again, so each repetition saves into 10,000. The list is held here:
    // a loop over *library.all() would read it from a result already gone.
    const auto all = library.all();
    if (!all) return state.SkipWithError(qPrintable(all.error().message));
    for (const cases::Case& c : *all)
        if (c.name.startsWith(u"新命例"_s)) library.remove(c.id);
}
BENCHMARK(one_save)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void import_all(benchmark::State& state) {
    const QByteArray csv = cases::cases_csv(many_cases());
    for (auto _ : state) {
        QTemporaryDir dir;
        const auto start = Clock::now();
        cases::Library library(dir.path());
        const cases::ImportOutcome outcome = cases::import_csv(library, csv);
        state.SetIterationTime(seconds_since(start));
        if (outcome.taken != kCases) state.SkipWithError("not every case was taken");
    }
}
BENCHMARK(import_all)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A CSV file of a million cases, written a slice at a time, made once for all repetitions.
QString million_file() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(u"million.csv"_s);
    if (QFileInfo::exists(path)) return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    constexpr int kSlice = 10000;
    for (int first = 0; first < kMillion; first += kSlice) {
        QByteArray bytes = cases::cases_csv(many_cases(first, kSlice));
        if (first > 0) bytes.remove(0, bytes.indexOf('\n') + 1);  // the header once
        file.write(bytes);
    }
    return path;
}

// One run of the program as a child: its wall time, the most memory it held at once (from the
// kernel, in MiB) and its exit status.
struct Run {
    double seconds = 0;
    double peak_mib = 0;
    int status = -1;
};
Run run_program(const QStringList& arguments) {
    std::vector<std::string> words{VARNEL_PROGRAM};
    for (const QString& argument : arguments) words.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    Run seen;
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) return seen;
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return seen;
    seen.seconds = seconds_since(start);
    seen.peak_mib = usage.ru_maxrss / 1024.0;  // Linux gives KiB
    seen.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return seen;
}

// The program imports a million rows into a new library: memory stays flat in the file's size.
void import_million(benchmark::State& state) {
    const QString file = million_file();
    double peak = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const Run run = run_program({u"--data-dir"_s, dir.path(), u"--import-cases"_s, file});
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peak_mib);
        if (run.status != 0) state.SkipWithError("varnel --import-cases failed");
    }
    state.counters["peak_rss_MiB"] = benchmark::Counter(peak);
    state.counters["file_MiB"] = benchmark::Counter(QFileInfo(file).size() / 1048576.0);
}
BENCHMARK(import_million)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void cases_command(benchmark::State& state) {
    const QString folder = full_folder();
    for (auto _ : state) {
        QProcess program;
        const auto start = Clock::now();
        program.start(QStringLiteral(VARNEL_PROGRAM), {u"--data-dir"_s, folder, u"--cases"_s});
        program.waitForFinished(30000);
        state.SetIterationTime(seconds_since(start));
        if (program.exitCode() != 0 || program.readAllStandardOutput().count('\n') < kCases)
            state.SkipWithError("varnel --cases did not list every case");
    }
}
BENCHMARK(cases_command)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void find_cases_command(benchmark::State& state) {
    const QString folder = full_folder();
    for (auto _ : state) {
        QProcess program;
        const auto start = Clock::now();
        program.start(QStringLiteral(VARNEL_PROGRAM),
                      {u"--data-dir"_s, folder, u"--find-cases"_s, u"日:甲子"_s});
        program.waitForFinished(30000);
        state.SetIterationTime(seconds_since(start));
        if (program.exitCode() != 0 || program.readAllStandardOutput().isEmpty())
            state.SkipWithError("varnel --find-cases found nothing");
    }
}
BENCHMARK(find_cases_command)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void case_window_opening(benchmark::State& state) {
    cases::Library library(full_folder(int(state.range(0))));
    ui::MessageBoxPrompter prompter;
    for (auto _ : state) {
        const auto start = Clock::now();
        ui::CaseLibraryWindow window(library, prompter);
        window.show();
        bench::wait_until_shown(window);
        state.SetIterationTime(seconds_since(start));
    }
}
BENCHMARK(case_window_opening)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Arg(kCases)
    ->Arg(10 * kCases);

// A person types 甲, then 子 (or takes it back): each keystroke filters every row.
void search_keystroke(benchmark::State& state) {
    cases::Library library(full_folder(int(state.range(0))));
    ui::MessageBoxPrompter prompter;
    ui::CaseLibraryWindow window(library, prompter);
    window.show();
    bench::wait_until_shown(window);
    auto* search = window.findChild<QLineEdit*>(u"sle_search"_s);
    auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
    int n = 0;
    for (auto _ : state) {
        const QString text = ++n % 2 ? u"甲子"_s : u"甲"_s;
        const auto start = Clock::now();
        search->setText(text);
        table->viewport()->repaint();
        state.SetIterationTime(seconds_since(start));
    }
}
BENCHMARK(search_keystroke)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Arg(kCases)
    ->Arg(10 * kCases);
}  // namespace

int main(int argc, char** argv) {
    varnel::bench::BenchmarkRun run(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(run.argc(), run.argv());
    return run.run();
}
