/*
 * Gathers into one value what is derived from a chart by the solar terms. reading_of() fills in
 * what rests on the four pillars, then what needs the luck pillars, and hands a year in question
 * to year_reading(), which also works alone. Both look at chart.ok() first and give an empty
 * result when it is false.
 */
#include "engine/solar_chart/reading.h"

#include "engine/lunar_chart/chart.h"
#include "engine/solar_chart/palaces.h"

namespace varnel::engine {
namespace {
// The Gregorian year of birth, as the luck pillars count their nominal ages from it.
FlowBirth flow_birth(const SolarTermChart& chart, const Luck& luck) {
    const LuckPillar& first = luck.pillars[0];
    // Nominal age is 1 in the year of birth, hence the + 1: a first pillar starting in 1998 at age
    // 9 gives 1998 - 9 + 1 = 1990.
    return {first.start_year - first.start_age + 1, chart.pillars[kHour], luck.forward};
}

std::array<int, 10> start_years(const Luck& luck) {
    std::array<int, 10> years{};
    for (std::size_t k = 0; k < years.size(); ++k) years[k] = luck.pillars[k].start_year;
    return years;
}
}  // namespace

std::optional<YearReading> year_reading(const SolarTermChart& chart, int year) {
    if (!chart.ok()) return std::nullopt;
    const Stem day = chart.pillars[kDay].stem();
    YearReading reading;
    reading.year = year;
    reading.pillar = year_pillar(year);
    reading.ten_god = ten_god(day, reading.pillar.stem());
    // Stays empty without luck pillars or when none is in force; year_relations() then sets the
    // year's pillar alone against the chart.
    std::optional<Pillar> luck_pillar;
    if (chart.luck) {
        reading.luck = luck_in_force(start_years(*chart.luck), year);
        if (reading.luck) luck_pillar = chart.luck->pillars[std::size_t(*reading.luck)].pillar;
    }
    if (const auto months = flow_months(year)) {
        for (const FlowMonth& month : *months)
            reading.months.append({month, ten_god(day, month.pillar.stem())});
    }
    reading.relations = year_relations(chart.pillars, reading.pillar, luck_pillar);
    return reading;
}

ChartReading reading_of(const SolarTermChart& chart, std::optional<int> year) {
    ChartReading reading;
    if (!chart.ok()) return reading;
    const auto& p = chart.pillars;
    reading.stages = stages(p);
    reading.tai_yuan = tai_yuan(p[kMonth]);
    reading.tai_xi = tai_xi(p[kDay]);
    reading.ming_gong = ming_gong(p[kYear].stem(), p[kMonth].branch(), p[kHour].branch());
    reading.shen_gong = shen_gong(p[kYear].stem(), p[kMonth].branch(), p[kHour].branch());
    reading.seasons = seasons(p[kMonth].branch());
    reading.shen_sha = shen_sha(p);
    reading.relations = relations(p);
    if (chart.luck) {
        const FlowBirth birth = flow_birth(chart, *chart.luck);
        for (std::size_t k = 0; k < reading.luck_years.size(); ++k)
            reading.luck_years[k] = luck_years(birth, chart.luck->pillars[k].start_year);
        // Ends where luck_years[0] begins, so the two runs of years meet without a gap or an
        // overlap.
        reading.xiao_yun_years = xiao_yun_years(birth, chart.luck->pillars[0].start_year);
    }
    if (year) reading.year = year_reading(chart, *year);
    return reading;
}
}  // namespace varnel::engine
