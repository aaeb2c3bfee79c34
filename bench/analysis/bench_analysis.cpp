// One full report (destiny text, then the report) per iteration, for one fixed chart; the
// iterations go round all 12 x 12 month and period combinations, so every table is used.
#include <benchmark/benchmark.h>

#include <QString>

#include "analysis/destiny.h"
#include "analysis/report.h"
#include "bench/support/benchmark_run.h"
#include "engine/lunar_chart/chart.h"

namespace {
void one_report(benchmark::State& state) {
    using namespace varnel::engine;
    Chart chart = chart_of({{1985, 7, 13, false}, Branch::Wei});
    int combination = 0;
    for (auto _ : state) {
        const int month = combination / 12 + 1;
        chart.hour = hour_pillar(chart.day.stem(), branch_at(combination % 12));
        const QString gxj1 = varnel::analysis::destiny_text(month, chart);
        QString report = varnel::analysis::report_text(chart, gxj1);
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
