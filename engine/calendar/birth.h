#pragma once
#include <QString>

#include "engine/calendar/calendar.h"
#include "engine/calendar/sexagenary.h"

namespace varnel::engine {
// A birth as the main window takes it: a lunar date (a day of the leap month carries the flag)
// and the two-hour period, named by its branch.
struct LunarBirth {
    LunarDate date;
    Branch period = Branch::Zi;

    bool operator==(const LunarBirth&) const = default;
};

// "农历1986年4月24日 午时", with 闰 before the month of a leap month.
QString caption(const LunarBirth& birth);
}  // namespace varnel::engine
