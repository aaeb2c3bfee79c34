#pragma once
#include <QString>

#include "engine/calculate.h"
#include "engine/calendar.h"

namespace varnel::engine {
// A birth as the main window's lists and leap box take it: a lunar date and a period's branch.
struct LunarPicks {
    LunarDate date;
    QString branch;  // 子 .. 亥

    // The texts of the year, month, day and period lists: "1986", "4", "24", "午(11:00--12:59)".
    QString year_text() const;
    QString month_text() const;
    QString day_text() const;
    QString period_item() const;
    // "农历1986年4月24日 午时", with 闰 before the month of a leap month.
    QString caption() const;

    bool operator==(const LunarPicks&) const = default;
};

// The calculate action on picks, exactly as if they had been picked in the lists.
CalculateOutcome calculate(const LunarPicks& picks);
}  // namespace varnel::engine
