/*
 * Builds the years and months that are laid against a birth. flow_year() makes the entry for one
 * year, and luck_years() and xiao_yun_years() repeat it over a run of years. luck_in_force() and
 * flow_months() need no birth: the one takes the years the luck pillars begin, the other a
 * Gregorian year.
 */
#include "engine/solar_chart/flow.h"

#include "engine/lunar_chart/chart.h"

namespace varnel::engine {
Pillar xiao_yun(Pillar hour, int age, bool forward) {
    // The year of birth, age 1, is already one step from the hour pillar. The sum goes to
    // Pillar::at() unreduced: position 3 at age 10 going backward gives -7.
    return Pillar::at(hour.position() + (forward ? age : -age));
}

FlowYear flow_year(const FlowBirth& birth, int year) {
    const int age = year - birth.birth_year + 1;
    return {year, year_pillar(year), age, xiao_yun(birth.hour, age, birth.forward)};
}

std::array<FlowYear, 10> luck_years(const FlowBirth& birth, int start_year) {
    std::array<FlowYear, 10> years;
    for (int k = 0; k < 10; ++k) years[k] = flow_year(birth, start_year + k);
    return years;
}

QList<FlowYear> xiao_yun_years(const FlowBirth& birth, int first_luck_year) {
    QList<FlowYear> years;
    for (int year = birth.birth_year; year < first_luck_year; ++year)
        years.append(flow_year(birth, year));
    return years;
}

std::optional<int> luck_in_force(const std::array<int, 10>& start_years, int year) {
    if (year < start_years[0] || year >= start_years[9] + 10) return std::nullopt;
    // Needs the years in ascending order: with starts 1995, 2005, 2015 and so on, 2010 gives 1.
    int in_force = 0;
    while (in_force < 9 && start_years[in_force + 1] <= year) ++in_force;
    return in_force;
}

// A year's 节 from 立春 (its third term) to 大雪 begin months 1 to 11; the twelfth begins at the
// next year's 小寒, its first term.
std::optional<std::array<FlowMonth, 12>> flow_months(int year) {
    const QList<SolarTerm> terms = solar_terms(year);
    const QList<SolarTerm> next = solar_terms(year + 1);
    if (terms.isEmpty() || next.isEmpty()) return std::nullopt;
    const Stem year_stem = year_pillar(year).stem();
    std::array<FlowMonth, 12> months;
    for (int month = 1; month <= 12; ++month) {
        const SolarTerm& jie = month < 12 ? terms[2 * month] : next[0];
        months[month - 1] = {jie, month_pillar(year_stem, month)};
    }
    return months;
}
}  // namespace varnel::engine
