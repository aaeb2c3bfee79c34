// Every chart the lists can ask for: 201 years x 12 months x 30 days x 12 periods = 868,320
// charts, each with its pillars record, as one iteration.
#include <benchmark/benchmark.h>

#include <QString>

#include "bench/support/benchmark_run.h"
#include "engine/calendar/lunar_table.h"
#include "engine/lunar_chart/record.h"

namespace {
void all_charts(benchmark::State& state) {
    using namespace varnel::engine;
    for (auto _ : state) {
        for (int year = kFirstLunarYear; year <= kLastLunarYear; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= 30; ++day) {
                    for (int branch = 0; branch < 12; ++branch) {
                        QString gst1 =
                            calculation_of({{year, month, day, false}, branch_at(branch)}).gst1();
                        benchmark::DoNotOptimize(gst1);
                    }
                }
            }
        }
    }
    const int charts = (kLastLunarYear - kFirstLunarYear + 1) * 12 * 30 * 12;
    state.SetItemsProcessed(state.iterations() * charts);
}
BENCHMARK(all_charts)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
    varnel::bench::BenchmarkRun run(argc, argv);
    return run.run();
}
