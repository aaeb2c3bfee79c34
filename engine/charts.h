#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "engine/calendar/birth.h"
#include "engine/calendar/moment.h"
#include "engine/calendar/sex.h"
#include "engine/lunar_chart/record.h"
#include "engine/solar_chart/alternatives.h"
#include "engine/solar_chart/conventions.h"
#include "engine/solar_chart/solar_term_chart.h"

// From a birth as it was entered to both of its charts: the one place that decides which moment
// a chart is taken at, for the command line, the windows and the case library alike.
namespace varnel::engine {
// Picked from the lunar lists, or a Gregorian clock time with its zone (and, for true solar
// time, the longitude).
using Birth = std::variant<LunarBirth, BirthMoment>;

struct BirthEntry {
    // Without conventions, by the defaults: a birth and its sex read as they always were.
    BirthEntry() = default;
    BirthEntry(const Birth& birth_, std::optional<Sex> sex_ = std::nullopt,
               Conventions conventions_ = {})
        : birth(birth_), sex(sex_), conventions(conventions_) {}

    Birth birth;
    std::optional<Sex> sex;   // the luck pillars run by it; without it there are none
    Conventions conventions;  // of the chart by the solar terms; the main window's knows none
};

struct Charts {
    QString error;             // one line when the birth gives no chart; empty when it gives both
    QStringList notes;         // of the entry: a clock time that happened twice, a period boundary
                               // close by, where 子 of a picked date begins
    CalculationRecord record;  // the main window's chart and the lunar birth it is of
    SolarTermBirth at;         // the moment the chart by the solar terms is taken at
    SolarTermChart solar_term_chart;  // with its own notes, a 节 within a picked period
    // The chart on the other side of each edge the birth lies close to, by the same conventions.
    QList<Alternative> alternatives;

    bool ok() const { return error.isEmpty() && solar_term_chart.ok(); }
};

// A lunar pick is taken at the middle of its period; a Gregorian clock time at its moment, the
// day and the period by the zone's standard time or, with a longitude, by true solar time.
Charts charts_of(const BirthEntry& entry);

// The main window's chart alone, with the error charts_of gives when the birth gives no chart
// (the chart by the solar terms refused included), without working out the other chart: what a
// list of thousands of cases shows.
struct MainChart {
    QString error;
    CalculationRecord record;
    bool ok() const { return error.isEmpty(); }
};
MainChart main_chart_of(const BirthEntry& entry);
}  // namespace varnel::engine
