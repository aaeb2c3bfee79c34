// Times the computation of every chart the lists can ask for: 100 years x 12 months x 30 days
// x 12 periods = 432,000 charts, each with its five texts, in several runs; prints the median.
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/chart.h"
#include "engine/lunar_table.h"
#include "engine/vocabulary.h"

namespace {
// Returns the run's time in milliseconds; the checksum keeps the work from being optimised away.
double one_run(long long& checksum) {
    const auto start = std::chrono::steady_clock::now();
    for (int year = varnel::engine::kFirstLunarYear; year <= varnel::engine::kLastLunarYear;
         ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 30; ++day) {
                for (const QString& branch : varnel::engine::branches()) {
                    const varnel::engine::Chart c =
                        varnel::engine::compute_chart(year, month, day, branch);
                    checksum += c.day.at(0).unicode() + c.hour.at(1).unicode();
                }
            }
        }
    }
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(stop - start).count();
}
}  // namespace

int main() {
    constexpr int kRuns = 9;
    long long checksum = 0;
    one_run(checksum);  // warm-up: builds the tables once
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) times.push_back(one_run(checksum));
    std::sort(times.begin(), times.end());
    std::printf("432000 charts: median %.2f ms, fastest %.2f ms, slowest %.2f ms over %d runs\n",
                times[kRuns / 2], times.front(), times.back(), kRuns);
    std::printf("checksum %lld\n", checksum);
    return 0;
}
