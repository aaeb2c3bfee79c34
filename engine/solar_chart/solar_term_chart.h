#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "engine/calendar/birth.h"
#include "engine/calendar/moment.h"
#include "engine/calendar/sex.h"
#include "engine/calendar/solar_terms.h"
#include "engine/solar_chart/ten_gods.h"

// The chart as practitioners read it: the year from 立春, the month from the 节, with the ten
// gods, the hidden stems, the void branches, the luck pillars and the count of the elements. It
// stands beside the main window's chart, which follows the lunar calendar, and changes nothing
// of it.
namespace varnel::engine {
struct Conventions;

// The birth a solar-term chart is taken at.
struct SolarTermBirth {
    QDateTime china;  // the moment in China standard time, which the terms are tabled in
    QDateTime clock;  // the clock reading the day and the period follow (standard or solar time)
    // Entered as a lunar date and period, the moment is the middle of the period and the clock
    // the same reading; a term within the period is then noted.
    bool by_period = false;
};

// From the Gregorian entry: zone, summer time and, with a longitude, true solar time, as the
// main window's chart takes them. Nothing for a moment that gives no chart there.
std::optional<SolarTermBirth> solar_term_birth(const BirthMoment& moment);
// The same from the outcome of the Gregorian entry's checks.
SolarTermBirth solar_term_birth(const MomentOutcome& outcome);
// From a lunar date and period: the middle of the period (子 0:00, 丑 2:00, … 亥 22:00) on its
// Gregorian day, in China standard time. Nothing for a date the calendar does not have.
std::optional<SolarTermBirth> solar_term_birth(const LunarBirth& picks);

// The four places of a chart, in its order.
enum Place { kYear, kMonth, kDay, kHour };
inline constexpr int kPlaces = 4;

struct LuckPillar {
    Pillar pillar;
    int start_year = 0;  // the Gregorian year it begins
    int start_age = 0;   // the nominal age (虚岁) in that year
    bool operator==(const LuckPillar&) const = default;
};

// Three days to the next (forward) or previous (backward) 节 make a year of the start, so a
// day makes four months, two hours ten days and a minute two hours.
struct LuckStart {
    int years = 0;
    int months = 0;
    int days = 0;
    int hours = 0;
    bool operator==(const LuckStart&) const = default;
};

struct Luck {
    bool forward = true;
    LuckStart start;
    QDateTime start_moment;  // China standard time
    std::array<LuckPillar, 10> pillars;
};

// How many of the eight characters are of each element.
class ElementCount {
public:
    int operator[](Element element) const { return counts_[std::size_t(index(element))]; }
    void add(Element element) { ++counts_[std::size_t(index(element))]; }
    bool operator==(const ElementCount&) const = default;

private:
    std::array<int, 5> counts_{};
};

struct SolarTermChart {
    QString error;  // why there is no chart; empty when there is one or none was worked out
    std::array<Pillar, kPlaces> pillars{};
    std::array<Element, kPlaces> nayin{};
    // The day's own place has none: it is the day master (日主) the others are seen from.
    std::array<std::optional<TenGod>, kPlaces> ten_gods{};
    std::array<QList<Stem>, kPlaces> hidden_stems;  // 本气 first
    std::array<QList<TenGod>, kPlaces> hidden_ten_gods;
    std::array<Branch, 2> void_branches{};  // of the day pillar
    SolarTerm previous_jie;                 // the 节 at or before the birth
    SolarTerm next_jie;
    ElementCount elements;     // the eight characters
    std::optional<Luck> luck;  // only when the sex is known
    QStringList notes;         // a 节 or 立春 within the period of a lunar entry
    bool worked_out = false;   // false for a chart made by default or refused

    bool ok() const { return worked_out && error.isEmpty(); }
};

// The chart of a birth, from any moment the table of solar terms has a 节 before and after;
// refused (with `error`) outside it.
// The year and month pillars at a moment: the year from 立春, the month from the 节 at or
// before it, its stem by the year's stem.
struct YearMonth {
    Pillar year;
    Pillar month;
};
YearMonth year_month_at(const QDateTime& china, const SolarTerm& jie);

SolarTermChart solar_term_chart_of(const SolarTermBirth& birth, std::optional<Sex> sex);
// Why a birth has no chart by the solar terms, as solar_term_chart_of refuses it; empty when it
// has one. Nothing of the chart is worked out.
QString solar_term_chart_problem(const SolarTermBirth& birth);
// The same by the conventions given: where the day turns in the 子 period, for the day and hour
// pillars (and so the ten gods and the void branches), and how the luck start is counted.
SolarTermChart solar_term_chart_of(const SolarTermBirth& birth, std::optional<Sex> sex,
                                   const Conventions& conventions);

// The ten luck pillars' start of a birth: the minutes from it to the 节 counted as the start.
LuckStart luck_start_of_minutes(qint64 minutes);
}  // namespace varnel::engine
