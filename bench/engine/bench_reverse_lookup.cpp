// Four pillars back to their dates: the whole range of the chart by the solar terms searched
// for one chart (goal: under 20 ms), going round charts taken all over the range, each under
// both 子时 rules; and a chart no time has, which searches as far.
#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <vector>

#include "bench/support/benchmark_run.h"
#include "engine/solar_chart/reverse_lookup.h"

namespace {
using namespace varnel::engine;

void whole_range_searched(benchmark::State& state) {
    std::vector<std::pair<FourPillars, Conventions>> requests;
    for (int k = 0; k < 240; ++k) {
        const QDateTime at(QDate(1900, 2, 1).addDays(k * 307), QTime(k % 24, k % 60),
                           QTimeZone::utc());
        const ZiHour rule = k % 2 ? ZiHour::SameDay : ZiHour::NextDay;
        requests.push_back({*pillars_at(at, at, rule), {rule, QiYun::Minutes}});
    }
    std::size_t next = 0;
    for (auto _ : state) {
        PillarSearch search = find_pillars(requests[next].first, requests[next].second);
        benchmark::DoNotOptimize(search);
        next = (next + 1) % requests.size();
    }
}
BENCHMARK(whole_range_searched)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void none_found(benchmark::State& state) {
    const FourPillars absent = *four_pillars_of_text(QStringLiteral("甲子 丙寅 癸丑 戊午"));
    for (auto _ : state) {
        PillarSearch search = find_pillars(absent, Conventions{});
        benchmark::DoNotOptimize(search);
    }
}
BENCHMARK(none_found)->Unit(benchmark::kMicrosecond)->Iterations(2000);
}  // namespace

int main(int argc, char** argv) {
    varnel::bench::BenchmarkRun run(argc, argv);
    return run.run();
}
