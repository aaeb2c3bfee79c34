#pragma once
#include <QDateTime>
#include <optional>

#include "engine/calendar/moment.h"
#include "engine/calendar/sexagenary.h"
#include "engine/charts.h"

// The moment a chart by the solar terms was taken at, as a person checks it: the clock reading
// entered with its zone, the same moment in China standard time (the terms are tabled in it)
// and, where a longitude was given, the true solar time the period followed. A lunar pick
// names no moment of its own: its chart is taken at the middle of its period.
namespace varnel::engine {
struct ChartedMoment {
    std::optional<BirthMoment> entered;  // a Gregorian entry as it was entered
    QDateTime china;                     // a clock reading in China standard time
    std::optional<QDateTime> solar;      // true solar time, with a longitude
    std::optional<Branch> period;        // a lunar pick: the period whose middle it is
};

ChartedMoment charted_moment(const Birth& birth, const SolarTermBirth& at);
// The clock reading entered, as a reading without a zone.
QDateTime clock_reading(const BirthMoment& moment);
}  // namespace varnel::engine
