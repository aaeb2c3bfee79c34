// The solar terms and the chart by them:
//  - all 4,824 terms of 1900-2100 read from the table the build makes;
//  - one term searched with libnova's series, as the build does for each of them: the reason
//    they are tabled rather than computed at run time;
//  - one chart by the solar terms with its luck pillars, once the terms are known.
#include <benchmark/benchmark.h>

#include <QTimeZone>

#include "bench/support/benchmark_run.h"
#include "engine/solar_chart/solar_term_chart.h"
#include "engine/calendar/solar_terms.h"
#include "engine/calendar/tabler/solar_term_search.h"

namespace {
using namespace varnel::engine;

void all_solar_terms(benchmark::State& state) {
    for (auto _ : state) {
        qint64 sum = 0;
        for (int year = 1900; year <= 2100; ++year)
            for (const SolarTerm& term : solar_terms(year)) sum += term.at.toSecsSinceEpoch();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 201 * 24);
}
BENCHMARK(all_solar_terms)->Unit(benchmark::kMillisecond)->Iterations(100);

// 立春 2026, from a guess a day off, as the build starts each search.
void one_term_searched(benchmark::State& state) {
    for (auto _ : state) {
        const double jd = tabler::julian_day_at_longitude(315.0, 2461074.5);
        benchmark::DoNotOptimize(jd);
    }
}
BENCHMARK(one_term_searched)->Unit(benchmark::kMicrosecond)->Iterations(200);

// A birth in a different month each time, so that the look-ups do not meet the same terms.
void one_chart(benchmark::State& state) {
    std::vector<SolarTermBirth> births;
    for (int k = 0; k < 240; ++k) {
        const QDateTime at(QDate(1950, 1, 1).addDays(k * 91), QTime(k % 24, k % 60),
                           QTimeZone::utc());
        births.push_back({at, at, false});
    }
    std::size_t next = 0;
    for (auto _ : state) {
        SolarTermChart chart = solar_term_chart_of(births[next], Sex(next % 2));
        benchmark::DoNotOptimize(chart);
        next = (next + 1) % births.size();
    }
}
BENCHMARK(one_chart)->Unit(benchmark::kMicrosecond)->Iterations(20000);
}  // namespace

int main(int argc, char** argv) {
    varnel::bench::BenchmarkRun run(argc, argv);
    return run.run();
}
