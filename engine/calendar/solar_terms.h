#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The 24 solar terms of 1900-2100 (and the year either side), to the minute in China standard
// time. Moments here are QDateTimes in UTC that carry the China standard time clock reading, as
// the moment functions keep clock readings: only their date and time of day count.
namespace varnel::engine {
// A Gregorian year's terms in order: 小寒 (the Sun at 285°) first, 冬至 (270°) last.
const QStringList& solar_term_names();

struct SolarTerm {
    int index = 0;  // 0 = 小寒 .. 23 = 冬至, in solar_term_names()
    QDateTime at;   // China standard time, to the minute

    QString name() const;
    // The twelve 节 that begin the months of a chart: 小寒, 立春, 惊蛰, … the even indices.
    bool is_jie() const { return index % 2 == 0; }
    // The month a 节 begins, counted from 立春 = 1 to 小寒 = 12; 0 for a 中气.
    int month() const;
    bool operator==(const SolarTerm&) const = default;
};

// The years the table holds.
int first_solar_term_year();
int last_solar_term_year();

// A Gregorian year's 24 terms, 小寒 first; empty outside the table.
QList<SolarTerm> solar_terms(int year);
// The 节 at or before a China standard time moment, and the first one after it; nothing where
// the table ends.
std::optional<SolarTerm> jie_at_or_before(const QDateTime& china);
std::optional<SolarTerm> jie_after(const QDateTime& china);
// The 节 that falls within the two hours around `middle` (a period entered by its branch), from
// its first minute to the last; nothing when the period holds none.
std::optional<SolarTerm> jie_within_period(const QDateTime& middle);
// 立春 of a Gregorian year; nothing outside the table.
std::optional<SolarTerm> lichun(int year);

// China standard time (UTC+8) of a moment, as a clock reading.
QDateTime china_standard_time(const QDateTime& moment);
// "2026-02-04 04:02" and "2026-02-04T04:02".
QString minute_text(const QDateTime& clock);
QString minute_iso_text(const QDateTime& clock);
}  // namespace varnel::engine
