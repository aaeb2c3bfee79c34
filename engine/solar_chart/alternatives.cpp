#include "engine/solar_chart/alternatives.h"

#include <QTimeZone>
#include <cstdlib>

#include "engine/calendar/solar_terms.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
constexpr qint64 kReachSeconds = 10 * 60;
constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 3600;

// The birth moved by some seconds: the clock moves with the moment.
SolarTermBirth moved(const SolarTermBirth& birth, qint64 seconds) {
    return {birth.china.addSecs(seconds), birth.clock.addSecs(seconds), birth.by_period};
}

std::optional<FourPillars> pillars_of(const SolarTermBirth& birth, ZiHour rule) {
    return pillars_at(birth.china, birth.clock, rule);
}

QString earlier_note(const QDateTime& edge, const FourPillars& pillars) {
    return u"出生时间若早于 %1，八字为 %2"_s.arg(minute_text(edge), four_pillars_text(pillars));
}
QString later_note(const QDateTime& edge, const FourPillars& pillars) {
    return u"出生时间若不早于 %1，八字为 %2"_s.arg(minute_text(edge), four_pillars_text(pillars));
}

// The first minute on the other side of an edge from a reading. A reading on the edge's own
// minute is after it, so for it the other side is the minute before.
struct Across {
    qint64 shift = 0;  // from the birth to the first minute across
    bool earlier = false;
};
Across across(const QDateTime& clock, const QDateTime& edge) {
    if (clock >= edge) return {clock.secsTo(edge.addSecs(-kMinute)), true};
    return {clock.secsTo(edge), false};
}

class Collector {
public:
    Collector(const SolarTermBirth& birth, ZiHour rule, FourPillars own)
        : birth_(birth), rule_(rule), own_(own) {}

    std::optional<FourPillars> pillars_across(const Across& side) const {
        return pillars_of(moved(birth_, side.shift), rule_);
    }

    // The chart across an edge, the edge named on the birth's clock.
    void add_across(Boundary reason, const QDateTime& clock_edge, const Across& side) {
        const auto pillars = pillars_across(side);
        if (!pillars) return;
        add(reason,
            side.earlier ? earlier_note(clock_edge, *pillars) : later_note(clock_edge, *pillars),
            *pillars);
    }

    void add(Boundary reason, const QString& note, const FourPillars& pillars) {
        if (pillars != own_) found_.append({reason, note, pillars});
    }

    QList<Alternative> found() const { return found_; }

private:
    const SolarTermBirth& birth_;
    ZiHour rule_;
    FourPillars own_;
    QList<Alternative> found_;
};

// The 节 within reach of the birth's minute, before or after it.
void near_jie(Collector& collector, const SolarTermBirth& birth) {
    const QDateTime minute = whole_minute(birth.china);
    std::optional<SolarTerm> jie = jie_at_or_before(minute);
    if (!jie || jie->at.secsTo(minute) > kReachSeconds) jie = jie_after(minute);
    if (!jie || std::abs(minute.secsTo(jie->at)) > kReachSeconds) return;
    // The edge on the birth's clock: as far from its reading as the term from the moment.
    const QDateTime clock_edge = birth.clock.addSecs(minute.secsTo(jie->at));
    collector.add_across(jie->index == 2 ? Boundary::Lichun : Boundary::Jie, clock_edge,
                         across(minute, jie->at));
}

// The 时辰 edges (the odd hours) and, under 晚子时, midnight where the day turns alone.
void near_shichen(Collector& collector, const SolarTermBirth& birth, ZiHour rule) {
    const QDateTime day_start(birth.clock.date(), QTime(0, 0), birth.clock.timeZone());
    for (qint64 at = -kHour; at <= 25 * kHour; at += kHour) {
        const bool odd_hour = (at / kHour) % 2 != 0;
        const bool midnight = at % (24 * kHour) == 0;
        if (!odd_hour && !(midnight && rule == ZiHour::SameDay)) continue;
        const QDateTime edge = day_start.addSecs(at);
        if (std::abs(birth.clock.secsTo(edge)) > kReachSeconds) continue;
        collector.add_across(Boundary::Shichen, edge, across(birth.clock, edge));
    }
}

// A lunar entry stands for its whole period: a 节 inside it splits the period in two.
void jie_in_period(Collector& collector, const SolarTermBirth& birth) {
    const auto jie = jie_within_period(birth.china);
    if (!jie) return;
    const Across side = across(birth.china, jie->at);
    const auto pillars = collector.pillars_across(side);
    if (!pillars) return;
    const QString at = u"时辰内 %1 交%2，"_s.arg(minute_text(jie->at), jie->name());
    collector.add(Boundary::JieInPeriod,
                  at + (side.earlier ? u"出生时间若早于此"_s : u"出生时间若不早于此"_s) +
                      u"，八字为 "_s + four_pillars_text(*pillars),
                  *pillars);
}
}  // namespace

QString reason_text(Boundary reason) {
    switch (reason) {
        case Boundary::Jie:
            return u"节"_s;
        case Boundary::Lichun:
            return u"立春"_s;
        case Boundary::Shichen:
            return u"时辰"_s;
        case Boundary::ZiHour:
            return u"子时"_s;
        case Boundary::SummerTime:
            return u"夏令时"_s;
        case Boundary::JieInPeriod:
            return u"时辰内交节"_s;
    }
    return {};
}

std::optional<SolarTermBirth> later_reading(const BirthMoment& moment) {
    if (!moment.date.isValid() || !moment.time.isValid()) return std::nullopt;
    const std::optional<QTimeZone> zone = birth_zone(moment.zone);
    if (!zone) return std::nullopt;
    const ZoneReading reading = read_clock_time(moment.date, moment.time, *zone);
    if (reading.kind != ZoneReading::Kind::Twice) return std::nullopt;
    const QDateTime clock = moment.longitude ? true_solar_time(reading.later, *moment.longitude)
                                             : standard_time(reading.later, *zone);
    return SolarTermBirth{china_standard_time(reading.later), clock, false};
}

QList<Alternative> alternatives_of(const SolarTermBirth& birth, const Conventions& conventions,
                                   const std::optional<SolarTermBirth>& later) {
    const ZiHour rule = conventions.zi_hour;
    const auto own = pillars_of(birth, rule);
    if (!own) return {};
    Collector collector(birth, rule, *own);
    if (birth.by_period) {
        jie_in_period(collector, birth);
        return collector.found();
    }
    near_jie(collector, birth);
    near_shichen(collector, birth, rule);
    if (birth.clock.time().hour() == 23) {
        const ZiHour other = rule == ZiHour::NextDay ? ZiHour::SameDay : ZiHour::NextDay;
        if (const auto pillars = pillars_of(birth, other))
            collector.add(Boundary::ZiHour,
                          u"若按%1，八字为 %2"_s.arg(words(other), four_pillars_text(*pillars)),
                          *pillars);
    }
    if (later) {
        if (const auto pillars = pillars_of(*later, rule))
            collector.add(Boundary::SummerTime,
                          u"该钟点出现过两次（时钟在此拨回），若是后一次，八字为 %1"_s.arg(
                              four_pillars_text(*pillars)),
                          *pillars);
    }
    return collector.found();
}
}  // namespace varnel::engine
