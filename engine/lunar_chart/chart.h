#pragma once
#include "engine/calendar/birth.h"
#include "engine/calendar/sexagenary.h"

namespace varnel::engine {
// The four pillars of a birth.
struct Chart {
    Pillar year;
    Pillar month;
    Pillar day;
    Pillar hour;

    bool operator==(const Chart&) const = default;
};

// The zodiac animal is the year's branch.
constexpr Branch animal(const Chart& chart) { return chart.year.branch(); }

// The chart of a birth. The day pillar is that of the day's Julian day number, so a day past the
// end of its month is a day of the next (the calculate button never lets one through); a day of a
// leap month counts after the whole ordinary month and takes the month pillar of its month.
Chart chart_of(const LunarBirth& birth);

// The pillar of a year, whether it begins at lunar New Year or at 立春.
Pillar year_pillar(int year);
// The pillar of a day by its Julian day number.
Pillar day_pillar(qint64 julian_day);
// Month pillar from the year's stem and the month 1..12.
Pillar month_pillar(Stem year_stem, int month);
// The month 1..12 whose pillar has a branch, 寅 = 1 .. 丑 = 12.
int month_of_branch(Branch branch);
// Hour pillar from the day's stem and the period.
Pillar hour_pillar(Stem day_stem, Branch period);
}  // namespace varnel::engine
