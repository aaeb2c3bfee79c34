#pragma once
#include <string>
#include <vector>

namespace varnel::bench {
// One run of a benchmark program. Our defaults go in front of the command line, so a
// --benchmark_* flag given there wins: ten repetitions, and on the console only their mean,
// median, spread and coefficient of variation (--benchmark_format=json and --benchmark_out
// still get every repetition). Each benchmark names its number of iterations: the library
// stops the program when the repetitions of one figure ran different numbers, as its own
// estimate would under load.
class BenchmarkRun {
public:
    BenchmarkRun(int argc, char** argv);
    BenchmarkRun(const BenchmarkRun&) = delete;
    BenchmarkRun& operator=(const BenchmarkRun&) = delete;

    // What the library left of the command line, for a QApplication to read next.
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

    // Runs the chosen benchmarks; the program's exit status (2 for an unknown flag).
    int run();

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};
}  // namespace varnel::bench
