// Times building the full report (destiny text, then report) for one fixed chart under every
// month and period: 12 x 12 = 144 combinations. Each combination is built many times in a row
// and timed as a batch; prints the median time per build over the 144 combinations.
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "analysis/destiny.h"
#include "analysis/report.h"
#include "engine/vocabulary.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kBuildsPerBatch = 2000;

// Microseconds per build; the checksum keeps the work from being optimised away.
double per_build(const QString& month, const QString& period, const QString& gst1,
                 long long& checksum) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBuildsPerBatch; ++i) {
        const QString gxj1 = varnel::analysis::destiny_text(month, period, gst1);
        const QString report = varnel::analysis::report_text(gst1, gxj1);
        checksum += report.size() + report.at(report.size() / 2).unicode();
    }
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(stop - start).count() / kBuildsPerBatch;
}
}  // namespace

int main() {
    const QString gst1 = u"乙丑甲申己亥辛未牛"_s;
    long long checksum = 0;
    per_build(u"1"_s, u"子"_s, gst1, checksum);  // warm-up: builds the engine's tables once
    std::vector<double> times;
    for (int month = 1; month <= 12; ++month) {
        for (const QString& period : varnel::engine::branches()) {
            times.push_back(per_build(QString::number(month), period, gst1, checksum));
        }
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "full report, 144 month x period combinations, %d builds each: median %.2f us, "
        "fastest %.2f us, slowest %.2f us\n",
        kBuildsPerBatch, (times[71] + times[72]) / 2, times.front(), times.back());
    std::printf("checksum %lld\n", checksum);
    return 0;
}
