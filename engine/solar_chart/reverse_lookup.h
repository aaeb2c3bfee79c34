#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include "engine/solar_chart/conventions.h"
#include "engine/solar_chart/four_pillars.h"

// From the eight characters back to the times that have them: every stretch of China standard
// time within the range of the chart by the solar terms whose chart (a birth in China standard
// time, the day and hour by that clock) has the four pillars.
namespace varnel::engine {
struct Stretch {
    QDateTime from;  // the first minute that has the chart, China standard time
    QDateTime to;    // the first minute after it that does not
    bool operator==(const Stretch&) const = default;
};

struct PillarSearch {
    QString refusal;           // why the pillars cannot stand together, one line; empty if they can
    QList<Stretch> stretches;  // in time order; none with no refusal: no such chart in the range
    bool refused() const { return !refusal.isEmpty(); }
};

// Why four pillars cannot be one chart: a month stem that the year stem does not give, or an
// hour stem that the day stem does not give (under 晚子时 a 子 hour may take the next day's
// stem). Empty when they can.
QString pillars_problem(const FourPillars& pillars, ZiHour rule);
PillarSearch find_pillars(const FourPillars& pillars, const Conventions& conventions);

// "1900至2100年间没有这样的八字"
QString no_such_chart_message();
// "2024-02-04T16:27 2024-02-04T17:00"
QString stretch_text(const Stretch& stretch);
}  // namespace varnel::engine
