#pragma once
#include <QString>

#include "engine/calendar/birth.h"
#include "engine/lunar_chart/chart.h"

namespace varnel::engine {
// What a calculation leaves behind: the birth and its chart. The texts the program has always
// kept of it are views of these two, made where they are shown.
struct CalculationRecord {
    LunarBirth birth;
    Chart chart;

    QString gy1() const;   // month "1".."12", a leap month's number too
    QString gr1() const;   // day "01".."30"
    QString gs1() const;   // branch of the period
    QString gst1() const;  // nine characters: four pillars and the animal

    bool operator==(const CalculationRecord&) const = default;
};

// The calculation of a birth, which the calculate button has let through.
inline CalculationRecord calculation_of(const LunarBirth& birth) {
    return {birth, chart_of(birth)};
}

// The result field: the four pillars and the animal separated by two blanks.
QString result_line(const Chart& chart);
}  // namespace varnel::engine
