#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "engine/calendar/moment.h"
#include "engine/solar_chart/conventions.h"
#include "engine/solar_chart/four_pillars.h"
#include "engine/solar_chart/solar_term_chart.h"

// Birth times are seldom recorded closer than a few minutes, so a birth near an edge where a
// pillar turns is shown with the chart on the other side of it.
namespace varnel::engine {
enum class Boundary {
    Jie,          // a 节 within ten minutes: the month pillar turns
    Lichun,       // 立春 within ten minutes: the year and month pillars turn
    Shichen,      // a 时辰's edge, or the minute the day turns, within ten minutes
    ZiHour,       // 23:00-23:59, which the other 子时 rule charts otherwise
    SummerTime,   // a clock time shown twice when summer time ended: the later of the two
    JieInPeriod,  // a lunar date and period with a 节 inside the period
};
// "节" "立春" "时辰" "子时" "夏令时" "时辰内交节"
QString reason_text(Boundary reason);

struct Alternative {
    Boundary reason = Boundary::Jie;
    QString note;         // "出生时间若早于 2026-02-04 04:02，八字为 …"
    FourPillars pillars;  // the chart on the other side
    bool operator==(const Alternative&) const = default;
};

// The later moment of a clock time that happened twice, read as the chart reads the earlier
// one; nothing when it happened once (or not at all).
std::optional<SolarTermBirth> later_reading(const BirthMoment& moment);

// Every boundary within reach of a birth, each with the whole chart at the first minute across
// it (for the 子时 rule, the same minute under the other rule), in the order of Boundary. A
// boundary whose other side charts the same, or lies outside the range, is left out. The edges
// are named in the clock reading the birth's day and period follow. A lunar entry names no
// minute, so only a 节 inside its period is a boundary of it.
QList<Alternative> alternatives_of(const SolarTermBirth& birth, const Conventions& conventions,
                                   const std::optional<SolarTermBirth>& later = std::nullopt);
}  // namespace varnel::engine
