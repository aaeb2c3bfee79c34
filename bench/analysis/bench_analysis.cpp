// One full report (destiny text, then the report) per iteration, for one fixed chart; the
// iterations go round all 12 x 12 month and period combinations, so every table is used.
#include <benchmark/benchmark.h>

#include <QString>

#include "analysis/destiny.h"
#include "analysis/report.h"
#include "bench/support/benchmark_run.h"
#include "engine/vocabulary.h"

using namespace Qt::StringLiterals;

namespace {
void one_report(benchmark::State& state) {
    const QString gst1 = u"乙丑甲申己亥辛未牛"_s;
    const auto& periods = varnel::engine::branches();
    int combination = 0;
    for (auto _ : state) {
        const QString month = QString::number(combination / 12 + 1);
        const QString gxj1 = varnel::analysis::destiny_text(month, periods[combination % 12], gst1);
        QString report = varnel::analysis::report_text(gst1, gxj1);
        benchmark::DoNotOptimize(report);
        combination = (combination + 1) % 144;
    }
}
BENCHMARK(one_report)->Unit(benchmark::kMicrosecond)->Iterations(20000);
}  // namespace

int main(int argc, char** argv) {
    varnel::bench::BenchmarkRun run(argc, argv);
    return run.run();
}
