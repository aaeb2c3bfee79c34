// The bytes of a typed password in the GBK code page, for a line of ten million characters: one
// GBK has them all, one it has none of (what ten megabytes that are not UTF-8 read as at the
// password prompt). Both should take time in proportion to the line.
#include <benchmark/benchmark.h>

#include <QString>

#include "access/gbk.h"
#include "bench/support/benchmark_run.h"

namespace {
constexpr qsizetype kLength = 10'000'000;

void long_line(benchmark::State& state, QChar character) {
    const QString line(kLength, character);
    for (auto _ : state) benchmark::DoNotOptimize(varnel::access::gbk_bytes(line));
    state.SetItemsProcessed(state.iterations() * kLength);
}

void long_line_in_gbk(benchmark::State& state) { long_line(state, QChar(u'密')); }
BENCHMARK(long_line_in_gbk)->Unit(benchmark::kMillisecond)->Iterations(5);

// U+FFFD, which the prompt makes of each byte that is not UTF-8.
void long_line_outside_gbk(benchmark::State& state) { long_line(state, QChar(u'\uFFFD')); }
BENCHMARK(long_line_outside_gbk)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    varnel::bench::BenchmarkRun run(argc, argv);
    return run.run();
}
