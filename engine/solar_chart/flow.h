#pragma once
#include <QList>
#include <array>
#include <optional>

#include "engine/calendar/sexagenary.h"
#include "engine/calendar/solar_terms.h"

// The years and months a reading goes through: each year's pillar (流年) with the age and the
// 小运 in it, and a year's twelve months (流月) from its 节.
namespace varnel::engine {
// What the years of a life take from the birth.
struct FlowBirth {
    int birth_year = 0;   // the Gregorian year of birth
    Pillar hour;          // the hour pillar, which the 小运 starts from
    bool forward = true;  // the way the luck pillars go
};

struct FlowYear {
    int year = 0;   // Gregorian
    Pillar pillar;  // the year's own pillar, as year_pillar() gives it
    int age = 0;    // nominal (虚岁): 1 in the year of birth
    Pillar xiao_yun;
    bool operator==(const FlowYear&) const = default;
};

// The hour pillar moved along the sixty by the nominal age, the way the luck pillars go.
Pillar xiao_yun(Pillar hour, int age, bool forward);
FlowYear flow_year(const FlowBirth& birth, int year);
// The ten years of a luck pillar from the year it begins.
std::array<FlowYear, 10> luck_years(const FlowBirth& birth, int start_year);
// The years from birth to the one before the first luck pillar begins: none when it begins in
// the year of birth.
QList<FlowYear> xiao_yun_years(const FlowBirth& birth, int first_luck_year);
// Which of the ten luck pillars (0 .. 9), by the years they begin, is in force in a year; nothing
// before the first begins or after the tenth's ten years.
std::optional<int> luck_in_force(const std::array<int, 10>& start_years, int year);

struct FlowMonth {
    SolarTerm jie;  // the 节 it begins at
    Pillar pillar;
    bool operator==(const FlowMonth&) const = default;
};
// The twelve months of a Gregorian year from its 立春 (寅) to 小寒 of the next (丑), their stems
// from the year's stem; nothing where the table of terms does not reach.
std::optional<std::array<FlowMonth, 12>> flow_months(int year);
}  // namespace varnel::engine
