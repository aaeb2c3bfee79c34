#pragma once
#include <QList>
#include <array>
#include <optional>

#include "engine/solar_chart/flow.h"
#include "engine/solar_chart/relations.h"
#include "engine/solar_chart/seasons.h"
#include "engine/solar_chart/shen_sha.h"
#include "engine/solar_chart/solar_term_chart.h"
#include "engine/solar_chart/stages.h"
#include "engine/solar_chart/ten_gods.h"

// Everything a reading takes from a chart by the solar terms beyond its pillars, worked out once
// for the window, its paper, the JSON and the text alike, which only show it.
namespace varnel::engine {
struct FlowMonthReading {
    FlowMonth month;
    TenGod ten_god;  // of the month's stem, seen from the day's stem
    bool operator==(const FlowMonthReading&) const = default;
};

// A year in question (流年) against the chart.
struct YearReading {
    int year = 0;
    Pillar pillar;
    TenGod ten_god;
    // Which of the ten luck pillars is in force in it: only with the luck pillars, and nothing
    // before the first begins or after the last ends.
    std::optional<int> luck;
    // Empty where the table of terms does not reach, which no year of the charts meets.
    QList<FlowMonthReading> months;
    QList<Relation> relations;  // with the year's pillar and the luck pillar in force
};

struct ChartReading {
    std::array<Stage, kPlaces> stages{};
    Pillar tai_yuan;
    Pillar tai_xi;
    Pillar ming_gong;
    Pillar shen_gong;
    std::array<Season, 5> seasons{};  // by Element's order
    std::array<QList<ShenSha>, kPlaces> shen_sha;
    QList<Relation> relations;  // among the four pillars
    // With the luck pillars only: the ten years of each, and the years before the first.
    std::array<std::array<FlowYear, 10>, 10> luck_years{};
    QList<FlowYear> xiao_yun_years;
    std::optional<YearReading> year;

    Season season(Element element) const { return seasons[std::size_t(index(element))]; }
};

// The first and the last year that can be put to a chart, as its births.
inline constexpr int kFirstReadingYear = 1900;
inline constexpr int kLastReadingYear = 2100;

// The reading of a chart that was worked out, and of the year in question when one is given.
ChartReading reading_of(const SolarTermChart& chart, std::optional<int> year = std::nullopt);
// A year in question alone, for a window that changes the year and keeps the rest of its reading.
std::optional<YearReading> year_reading(const SolarTermChart& chart, int year);
}  // namespace varnel::engine
