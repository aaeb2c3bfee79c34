#include "engine/lunar_chart/chart.h"

#include "engine/calendar/calendar.h"

namespace varnel::engine {
namespace {
// Julian day number 0 is a 癸丑 day, position 50 of the cycle, so 1 October 1949 is 甲子.
constexpr int kDayOffset = 50;
// Year 1864 is 甲子, position 1.
constexpr int kYearOffset = 1863;
}  // namespace

Pillar year_pillar(int year) { return Pillar::at(year - kYearOffset); }

Pillar day_pillar(qint64 julian_day) { return Pillar::at(int(julian_day % 60) + kDayOffset); }

// Month 1 of a year whose stem is in pair group g (0-based) has stem 丙 + 2g and branch 寅;
// every later month takes the next stem and the next branch.
Pillar month_pillar(Stem year_stem, int month) {
    const int month_index = month - 1;
    const Stem stem = stem_at(2 + 2 * (index(year_stem) % 5) + month_index);
    return *Pillar::of(stem, branch_at(2 + month_index));
}

int month_of_branch(Branch branch) { return (index(branch) - index(Branch::Yin) + 12) % 12 + 1; }

// The 子 period of a day whose stem is in pair group g (0-based) has stem 甲 + 2g; every
// later branch takes the next stem. The 子 period keeps the day it falls in: the day does not
// change at 23:00.
Pillar hour_pillar(Stem day_stem, Branch period) {
    const Stem stem = stem_at(2 * (index(day_stem) % 5) + index(period));
    return *Pillar::of(stem, period);
}

// The month pillar follows the month's number, the day pillar the Julian day number, so a day of
// a leap month differs from the ordinary month's days only in its day number.
Chart chart_of(const LunarBirth& birth) {
    Chart chart;
    chart.year = year_pillar(birth.date.year);
    chart.month = month_pillar(chart.year.stem(), birth.date.month);
    chart.day = day_pillar(lunar_day_number(birth.date));
    chart.hour = hour_pillar(chart.day.stem(), birth.period);
    return chart;
}
}  // namespace varnel::engine
