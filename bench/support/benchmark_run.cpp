/*
 * Puts the default flags and the command line into one argument list, lets the library take its
 * flags out, then runs what was chosen.
 */
#include "bench/support/benchmark_run.h"

#include <benchmark/benchmark.h>

namespace varnel::bench {
BenchmarkRun::BenchmarkRun(int argc, char** argv) {
    words_.emplace_back(argv[0]);
    words_.emplace_back("--benchmark_repetitions=10");
    words_.emplace_back("--benchmark_display_aggregates_only=true");
    for (int i = 1; i < argc; ++i) words_.emplace_back(argv[i]);
    // Pointers are taken only once words_ is full, because a growing vector moves its strings.
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
    argc_ = static_cast<int>(words_.size());
    char** args = pointers_.data();
    benchmark::Initialize(&argc_, args);
}

int BenchmarkRun::run() {
    if (benchmark::ReportUnrecognizedArguments(argc_, pointers_.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
}  // namespace varnel::bench
