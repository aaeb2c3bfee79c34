// Converts every day of the table both ways: 73,412 Gregorian days (1900-01-31 .. 2101-01-28)
// to lunar dates, and the same lunar dates back to Gregorian days.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/benchmark_run.h"
#include "engine/calendar/calendar.h"

namespace {
using varnel::engine::LunarDate;

std::vector<QDate> every_day() {
    std::vector<QDate> days;
    // Both ends are included; the list is built before the timed loops, so stepping through dates
    // costs the figures nothing.
    for (QDate day = varnel::engine::first_gregorian_day();
         day <= varnel::engine::last_gregorian_day(); day = day.addDays(1))
        days.push_back(day);
    return days;
}

void gregorian_to_lunar(benchmark::State& state) {
    const std::vector<QDate> days = every_day();
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping conversions whose results go unread.
        for (const QDate& day : days)
            benchmark::DoNotOptimize(varnel::engine::lunar_from_gregorian(day));
    }
    // Items are days, not passes: 200 iterations over 73,412 days count as 14,682,400, so the rate
    // is per conversion.
    state.SetItemsProcessed(state.iterations() * std::int64_t(days.size()));
}
BENCHMARK(gregorian_to_lunar)->Unit(benchmark::kMicrosecond)->Iterations(200);

void lunar_to_gregorian(benchmark::State& state) {
    std::vector<LunarDate> dates;
    // The dates come from the forward conversion, untimed. Dereferencing its result unchecked
    // relies on each day between the table's two ends having a lunar date.
    for (const QDate& day : every_day())
        dates.push_back(*varnel::engine::lunar_from_gregorian(day));
    for (auto _ : state) {
        for (const LunarDate& date : dates)
            benchmark::DoNotOptimize(varnel::engine::gregorian_from_lunar(date));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(dates.size()));
}
BENCHMARK(lunar_to_gregorian)->Unit(benchmark::kMicrosecond)->Iterations(200);
}  // namespace

int main(int argc, char** argv) {
    varnel::bench::BenchmarkRun run(argc, argv);
    return run.run();
}
