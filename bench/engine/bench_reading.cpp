// Every rule a reading takes from a chart by the solar terms, on one chart: the stages, 胎元
// 胎息 命宫 身宫, the seasons, the stars, the relations, the hundred years of the ten luck
// pillars with their 小运, the years before them, and one year in question with its months and
// its relations. A different chart each time, so that no table look-up meets the same row. Then
// the same from a birth as entered: both charts and the whole reading of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/benchmark_run.h"
#include "engine/charts.h"
#include "engine/lunar_chart/chart.h"
#include "engine/solar_chart/flow.h"
#include "engine/solar_chart/palaces.h"
#include "engine/solar_chart/reading.h"
#include "engine/solar_chart/relations.h"
#include "engine/solar_chart/seasons.h"
#include "engine/solar_chart/shen_sha.h"
#include "engine/solar_chart/stages.h"

namespace {
using namespace varnel::engine;

struct Birth {
    std::array<Pillar, 4> pillars;
    int year;
    bool forward;
};

std::vector<Birth> births() {
    std::vector<Birth> all;
    for (int k = 0; k < 240; ++k) {
        const int year = 1950 + k % 100;
        const Pillar y = year_pillar(year);
        const Pillar m = month_pillar(y.stem(), k % 12 + 1);
        const Pillar d = day_pillar(2433283 + 37 * k);
        all.push_back({{y, m, d, hour_pillar(d.stem(), branch_at(k * 5))}, year, k % 2 == 0});
    }
    return all;
}

struct Reading {
    std::array<Stage, 4> stages;
    std::array<Pillar, 4> palaces;
    std::array<Season, 5> seasons;
    std::array<QList<ShenSha>, 4> shen_sha;
    QList<Relation> relations;
    QList<FlowYear> before_luck;
    std::array<std::array<FlowYear, 10>, 10> luck_years;
    std::optional<std::array<FlowMonth, 12>> months;
    QList<Relation> year_relations;
};

Reading reading_of(const Birth& birth, int year_in_question) {
    const auto& p = birth.pillars;
    Reading r;
    r.stages = stages(p);
    r.palaces = {tai_yuan(p[1]), tai_xi(p[2]), ming_gong(p[0].stem(), p[1].branch(), p[3].branch()),
                 shen_gong(p[0].stem(), p[1].branch(), p[3].branch())};
    r.seasons = seasons(p[1].branch());
    r.shen_sha = shen_sha(p);
    r.relations = relations(p);
    const FlowBirth flow{birth.year, p[3], birth.forward};
    const int first = birth.year + 4;
    r.before_luck = xiao_yun_years(flow, first);
    std::array<int, 10> starts{};
    for (int k = 0; k < 10; ++k) {
        starts[k] = first + 10 * k;
        r.luck_years[k] = luck_years(flow, starts[k]);
    }
    r.months = flow_months(year_in_question);
    const auto in_force = luck_in_force(starts, year_in_question);
    const std::optional<Pillar> luck =
        in_force ? std::optional(
                       Pillar::at(p[1].position() + (birth.forward ? 1 : -1) * (*in_force + 1)))
                 : std::nullopt;
    r.year_relations = year_relations(p, year_pillar(year_in_question), luck);
    return r;
}

void one_reading(benchmark::State& state) {
    const std::vector<Birth> all = births();
    std::size_t next = 0;
    for (auto _ : state) {
        Reading reading = reading_of(all[next], 2026);
        benchmark::DoNotOptimize(reading);
        next = (next + 1) % all.size();
    }
}
BENCHMARK(one_reading)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// What the window, the JSON and the text take for a birth as entered: both charts with the luck
// pillars, then the whole reading with a year in question, as engine::reading_of makes it once
// for them all. Births a day and some minutes apart, so the terms and the pillars differ.
void full_chart_with_its_reading(benchmark::State& state) {
    std::vector<BirthEntry> entries;
    for (int k = 0; k < 240; ++k) {
        const QDate date = QDate(1950, 1, 1).addDays(k * 153 + 17);
        entries.push_back({BirthMoment{date, QTime(k % 24, (k * 7) % 60),
                                       QStringLiteral("Asia/Shanghai"), std::nullopt},
                           k % 2 == 0 ? Sex::Male : Sex::Female});
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const Charts charts = charts_of(entries[next]);
        ChartReading reading = reading_of(charts.solar_term_chart, 2026);
        benchmark::DoNotOptimize(reading);
        next = (next + 1) % entries.size();
    }
}
BENCHMARK(full_chart_with_its_reading)->Unit(benchmark::kMicrosecond)->Iterations(20000);
}  // namespace

int main(int argc, char** argv) {
    varnel::bench::BenchmarkRun run(argc, argv);
    return run.run();
}
