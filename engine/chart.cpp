#include "engine/chart.h"

#include "engine/lunar_table.h"
#include "engine/vocabulary.h"

namespace varnel::engine {
namespace {
// Lunar 1920-01-01 (day number 1) is 戊申, position 45 of the cycle.
constexpr int kDayOffset = 44;
// Year 1864 is 甲子, position 1.
constexpr int kYearOffset = 1863;

// Month 1 of a year whose stem is in pair group g (0-based) has stem 丙 + 2g and branch 寅;
// every later month takes the next stem and the next branch.
int month_position(int year_stem, int month) {
    const int month_index = month - 1;
    const int stem = (2 + 2 * (year_stem % 5) + month_index) % 10;
    const int branch = (2 + month_index) % 12;
    return pair_position(stem, branch);
}

// The 子 period of a day whose stem is in pair group g (0-based) has stem 甲 + 2g; every
// later branch takes the next stem. The 子 period keeps the day it falls in: the day does not
// change at 23:00.
int hour_position(int day_stem, int period_branch) {
    const int stem = (2 * (day_stem % 5) + period_branch) % 10;
    return pair_position(stem, period_branch);
}
// The month pillar follows the month's number, the day pillar the running day number, so a day of
// a leap month differs from the ordinary month's days only in its day number.
Chart chart_of_day(int year, int month, int day_number, const QString& period_branch) {
    const int year_position = cycle_fold(year - kYearOffset);
    const int year_stem = (year_position - 1) % 10;
    const int year_branch = (year_position - 1) % 12;
    const int day_position = cycle_fold(day_number + kDayOffset);
    const int branch = branch_index(period_branch);

    const auto& pairs = cycle_pairs();
    Chart result;
    result.year = pairs[year_position - 1];
    result.month = pairs[month_position(year_stem, month) - 1];
    result.day = pairs[day_position - 1];
    if (branch >= 0) result.hour = pairs[hour_position((day_position - 1) % 10, branch) - 1];
    result.animal = animals().at(year_branch);
    return result;
}
}  // namespace

Chart chart_of_record(const QString& gst1) {
    return {gst1.mid(0, 2), gst1.mid(2, 2), gst1.mid(4, 2), gst1.mid(6, 2), gst1.right(1)};
}

int month_number(const QString& month) {
    bool ok = false;
    const int number = month.toInt(&ok);
    // Only the list's own texts count: "1" .. "12", no leading zero, no blanks.
    if (!ok || number < 1 || number > 12 || QString::number(number) != month) return 0;
    return number;
}

QString month_pillar_rule(const QString& year_stem, const QString& month) {
    const int stem = stem_index(year_stem);
    const int number = month_number(month);
    if (stem < 0 || number == 0) return {};
    return cycle_pair(month_position(stem, number));
}

QString hour_pillar_rule(const QString& day_stem, const QString& period_branch) {
    const int stem = stem_index(day_stem);
    const int branch = branch_index(period_branch);
    if (stem < 0 || branch < 0) return {};
    return cycle_pair(hour_position(stem, branch));
}

Chart compute_chart(int year, int month, int day, const QString& period_branch) {
    return chart_of_day(year, month, table_day_number(year, month, day), period_branch);
}

Chart compute_chart(const LunarDate& date, const QString& period_branch) {
    return chart_of_day(date.year, date.month, lunar_day_number(date), period_branch);
}
}  // namespace varnel::engine
