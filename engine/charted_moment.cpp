#include "engine/charted_moment.h"

#include <QTimeZone>

namespace varnel::engine {
ChartedMoment charted_moment(const Birth& birth, const SolarTermBirth& at) {
    ChartedMoment charted;
    charted.china = at.china;
    if (const auto* picks = std::get_if<LunarBirth>(&birth)) {
        charted.period = picks->period;
        return charted;
    }
    const auto& moment = std::get<BirthMoment>(birth);
    charted.entered = moment;
    // With a longitude the day and the period followed the sun's clock, which `at` keeps.
    if (moment.longitude) charted.solar = at.clock;
    return charted;
}

QDateTime clock_reading(const BirthMoment& moment) {
    return QDateTime(moment.date, moment.time, QTimeZone::utc());
}
}  // namespace varnel::engine
