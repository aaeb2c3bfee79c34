/*
 * Works out a chart by the solar terms from a birth held as two clock readings. The China reading
 * picks the 节 on either side, and through them the year and month pillars and the luck; the other
 * reading picks the day and hour. A birth lacking a 节 on either side comes back with an error and
 * no pillars. Otherwise the pillars are filled first, because the ten gods, the void branches and
 * the luck are all read off them.
 */
#include "engine/solar_chart/solar_term_chart.h"

#include <QTimeZone>

#include "engine/calendar/calendar.h"
#include "engine/lunar_chart/chart.h"
#include "engine/lunar_chart/nayin.h"
#include "engine/solar_chart/conventions.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
// The units nest exactly: twelve months of 360 minutes make the 4320 of a year, and thirty days of
// 12 minutes make a month.
constexpr int kMinutesPerYearOfStart = 3 * 24 * 60;  // three days
constexpr int kMinutesPerMonthOfStart = 6 * 60;      // a day is four months
constexpr int kMinutesPerDayOfStart = 12;            // two hours are ten days
constexpr int kHoursPerMinuteOfStart = 2;

// The 节 or 立春 within the period a lunar entry names, and both pillars it leaves open.
QStringList period_notes(const QDateTime& middle) {
    const auto jie = jie_within_period(middle);
    if (!jie) return {};
    // A minute before the 节 still belongs to the month before, so reading the pillars there and at
    // the 节 itself gives both candidates.
    const auto before_jie = jie_at_or_before(jie->at.addSecs(-60));
    if (!before_jie) return {};
    const YearMonth before = year_month_at(jie->at.addSecs(-60), *before_jie);
    const YearMonth after = year_month_at(jie->at, *jie);
    const QString at = u"此时辰内%1（%2）"_s.arg(jie->name(), minute_text(jie->at));
    // The year pillar turns only at 立春; at another 节 both sides share the year and only the months
    // are named.
    if (before.year != after.year)
        return {at +
                u"，年柱和月柱要看出生的确切时刻：在此之前为%1年%2月，之后为%3年%4月"_s.arg(
                    text(before.year), text(before.month), text(after.year), text(after.month))};
    return {at + u"，月柱要看出生的确切时刻：在此之前为%1月，之后为%2月"_s.arg(text(before.month),
                                                                               text(after.month))};
}

Luck luck_of(const SolarTermBirth& birth, const SolarTermChart& chart, const SolarTerm& previous,
             const SolarTerm& next, Sex sex, QiYun count) {
    const Pillar year = chart.pillars[kYear];
    const Pillar month = chart.pillars[kMonth];
    const bool yang_year = index(year.stem()) % 2 == 0;
    Luck luck;
    // A man born in a yang year or a woman born in a yin year goes forward; the other two cases go
    // backward.
    luck.forward = (sex == Sex::Male) == yang_year;
    const QDateTime born = whole_minute(birth.china);
    // Both calls pass the earlier moment first, so the span counted runs from birth to the next 节,
    // or from the previous 节 to birth.
    luck.start =
        luck.forward ? luck_start(born, next.at, count) : luck_start(previous.at, born, count);
    luck.start_moment = luck_start_moment(born, luck.start);
    const int born_year = born.date().year();
    for (int k = 0; k < int(luck.pillars.size()); ++k) {
        // The first luck pillar is the month's neighbour, not the month itself. The sum may leave
        // the cycle: going backward from position 3, the tenth is -7, so Pillar::at has to take
        // such positions.
        const int step = luck.forward ? k + 1 : -(k + 1);
        const int start_year = luck.start_moment.date().year() + 10 * k;
        // The nominal age counts the year of birth as one.
        luck.pillars[std::size_t(k)] = {Pillar::at(month.position() + step), start_year,
                                        start_year - born_year + 1};
    }
    return luck;
}

// The table of terms reaches a year past either end of the calendar, so every birth the main
// window's chart takes has a 节 on both sides.
QString outside_the_table(const SolarTermBirth& birth) {
    return u"北京时间%1不在节气表内，排不出专业排盘！"_s.arg(minute_text(birth.china));
}
}  // namespace

// The caller must pass the 节 at or before the same moment; nothing here checks it.
YearMonth year_month_at(const QDateTime& china, const SolarTerm& jie) {
    int year = china.date().year();
    // A moment before 立春 counts to the year before, so 20 January 2024 takes the pillar of 2023.
    // The minute of 立春 itself is already in the new year.
    if (const auto spring = lichun(year); spring && china < spring->at) --year;
    const Pillar pillar = year_pillar(year);
    return {pillar, month_pillar(pillar.stem(), jie.month())};
}

std::optional<SolarTermBirth> solar_term_birth(const BirthMoment& moment) {
    const MomentOutcome outcome = lunar_picks_from_moment(moment);
    if (!outcome.ok()) return std::nullopt;
    return solar_term_birth(outcome);
}

SolarTermBirth solar_term_birth(const MomentOutcome& outcome) {
    return {china_standard_time(outcome.utc), outcome.used, false};
}

std::optional<SolarTermBirth> solar_term_birth(const LunarBirth& picks) {
    const QDate day = gregorian_from_lunar(picks.date);
    if (!day.isValid()) return std::nullopt;
    // UTC has no summer time, so the China reading keeps its digits here. The hour is twice the
    // branch's index: 午, index 6, gives 12:00.
    const QDateTime middle(day, QTime(2 * index(picks.period), 0), QTimeZone::utc());
    return SolarTermBirth{middle, middle, true};
}

// Each remainder passes down to the next smaller unit. 5000 minutes give 1 year (680 left), 1
// month (320 left), 26 days (8 left) and 16 hours. The minutes must not be negative, or the fields
// come out negative too.
LuckStart luck_start_of_minutes(qint64 minutes) {
    LuckStart start;
    start.years = int(minutes / kMinutesPerYearOfStart);
    minutes %= kMinutesPerYearOfStart;
    start.months = int(minutes / kMinutesPerMonthOfStart);
    minutes %= kMinutesPerMonthOfStart;
    start.days = int(minutes / kMinutesPerDayOfStart);
    minutes %= kMinutesPerDayOfStart;
    start.hours = int(minutes) * kHoursPerMinuteOfStart;
    return start;
}

SolarTermChart solar_term_chart_of(const SolarTermBirth& birth, std::optional<Sex> sex) {
    return solar_term_chart_of(birth, sex, Conventions{});
}

QString solar_term_chart_problem(const SolarTermBirth& birth) {
    // Makes the same two lookups as solar_term_chart_of and shares its message; keep the two
    // conditions in step.
    return jie_at_or_before(birth.china) && jie_after(birth.china) ? QString()
                                                                   : outside_the_table(birth);
}

SolarTermChart solar_term_chart_of(const SolarTermBirth& birth, std::optional<Sex> sex,
                                   const Conventions& conventions) {
    SolarTermChart chart;
    const auto previous = jie_at_or_before(birth.china);
    const auto next = jie_after(birth.china);
    if (!previous || !next) {
        chart.error = outside_the_table(birth);
        return chart;
    }
    const YearMonth year_month = year_month_at(birth.china, *previous);
    // The day and hour follow the birth's own clock, which under solar time may fall in another
    // period, or even another day, than the China reading.
    const DayHour day_hour = day_and_hour(birth.clock, conventions.zi_hour);
    const Pillar day = day_hour.day;
    chart.pillars = {year_month.year, year_month.month, day, day_hour.hour};

    for (int place = 0; place < kPlaces; ++place) {
        const Pillar pillar = chart.pillars[std::size_t(place)];
        const auto at = std::size_t(place);
        chart.nayin[at] = nayin(pillar);
        // The day's place stays nullopt, as its stem is the one the others are measured against.
        if (place != kDay) chart.ten_gods[at] = ten_god(day.stem(), pillar.stem());
        chart.hidden_stems[at] = hidden_stems(pillar.branch());
        // Gods are appended in the order of the hidden stems, so the same index in both lists
        // speaks of the same stem.
        for (const Stem hidden : chart.hidden_stems[at])
            chart.hidden_ten_gods[at].append(ten_god(day.stem(), hidden));
        // Two additions for each of four places make the counts sum to eight; hidden stems are not
        // counted.
        chart.elements.add(element_of(pillar.stem()));
        chart.elements.add(element_of(pillar.branch()));
    }
    chart.void_branches = void_branches(day);
    chart.previous_jie = *previous;
    chart.next_jie = *next;
    // luck_of reads the year and month from chart.pillars, so it must run after they are set.
    if (sex) chart.luck = luck_of(birth, chart, *previous, *next, *sex, conventions.qiyun);
    if (birth.by_period) chart.notes = period_notes(birth.china);
    chart.worked_out = true;
    return chart;
}
}  // namespace varnel::engine
