#include "engine/solar_chart/solar_term_chart.h"

#include <QTimeZone>

#include "engine/calendar/calendar.h"
#include "engine/lunar_chart/chart.h"
#include "engine/calendar/moment.h"
#include "engine/lunar_chart/nayin.h"
#include "engine/solar_chart/ten_gods.h"
#include "engine/calendar/vocabulary.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
constexpr int kMinutesPerYearOfStart = 3 * 24 * 60;  // three days
constexpr int kMinutesPerMonthOfStart = 6 * 60;      // a day is four months
constexpr int kMinutesPerDayOfStart = 12;            // two hours are ten days
constexpr int kHoursPerMinuteOfStart = 2;

qint64 minutes_between(const QDateTime& from, const QDateTime& to) {
    // Both are on whole minutes or later within one; the start counts whole minutes.
    return from.secsTo(to) / 60;
}

QDateTime whole_minute(const QDateTime& clock) {
    return clock.addSecs(-(clock.time().second())).addMSecs(-clock.time().msec());
}

Jie jie_of(const SolarTerm& term) { return {term.name(), term.at}; }

// The year and month pillars at a moment: the year from 立春, the month from the 节 at or
// before it, its stem by the year's stem.
struct YearMonth {
    QString year;
    QString month;
};
YearMonth year_month_at(const QDateTime& china, const SolarTerm& jie) {
    int year = china.date().year();
    if (const auto spring = lichun(year); spring && china < spring->at) --year;
    const Pillar pillar = year_pillar(year);
    return {text(pillar), text(month_pillar(pillar.stem(), jie.month()))};
}

// The 节 or 立春 within the period a lunar entry names, and both pillars it leaves open.
QStringList period_notes(const QDateTime& middle) {
    const QDateTime start = middle.addSecs(-3600);
    const auto jie = jie_after(start.addSecs(-60));
    if (!jie || jie->at >= middle.addSecs(3600)) return {};
    const auto before_jie = jie_at_or_before(jie->at.addSecs(-60));
    if (!before_jie) return {};
    const YearMonth before = year_month_at(jie->at.addSecs(-60), *before_jie);
    const YearMonth after = year_month_at(jie->at, *jie);
    const QString at = u"此时辰内%1（%2）"_s.arg(jie->name(), minute_text(jie->at));
    if (before.year != after.year)
        return {at + u"，年柱和月柱要看出生的确切时刻：在此之前为%1年%2月，之后为%3年%4月"_s.arg(
                         before.year, before.month, after.year, after.month)};
    return {at + u"，月柱要看出生的确切时刻：在此之前为%1月，之后为%2月"_s.arg(before.month,
                                                                               after.month)};
}

Luck luck_of(const SolarTermBirth& birth, const SolarTermChart& chart, const SolarTerm& previous,
             const SolarTerm& next, Sex sex) {
    // The pillars were written from typed ones just before, so each reads back.
    const Pillar year = *pillar_of_text(chart.pillars[kYear]);
    const Pillar month = *pillar_of_text(chart.pillars[kMonth]);
    const bool yang_year = index(year.stem()) % 2 == 0;
    Luck luck;
    luck.forward = (sex == Sex::Male) == yang_year;
    const QDateTime born = whole_minute(birth.china);
    luck.start = luck_start_of_minutes(luck.forward ? minutes_between(born, next.at)
                                                    : minutes_between(previous.at, born));
    luck.start_moment = born.addYears(luck.start.years)
                            .addMonths(luck.start.months)
                            .addDays(luck.start.days)
                            .addSecs(qint64(luck.start.hours) * 3600);
    const int born_year = born.date().year();
    for (int k = 0; k < int(luck.pillars.size()); ++k) {
        const int step = luck.forward ? k + 1 : -(k + 1);
        const int start_year = luck.start_moment.date().year() + 10 * k;
        // The nominal age counts the year of birth as one.
        luck.pillars[k] = {text(Pillar::at(month.position() + step)), start_year,
                           start_year - born_year + 1};
    }
    return luck;
}
}  // namespace

std::optional<SolarTermBirth> solar_term_birth(const BirthMoment& moment) {
    // The same readings as the main window's chart, without its lunar calendar's range.
    const QByteArray zone_id = moment.zone.toUtf8();
    if (!moment.date.isValid() || !moment.time.isValid() || zone_id.isEmpty() ||
        !QTimeZone::isTimeZoneIdAvailable(zone_id))
        return std::nullopt;
    if (moment.longitude && !(*moment.longitude >= -180.0 && *moment.longitude <= 180.0))
        return std::nullopt;
    const QTimeZone zone(zone_id);
    const ZoneReading reading = read_clock_time(moment.date, moment.time, zone);
    if (reading.kind == ZoneReading::Kind::Skipped) return std::nullopt;
    const QDateTime clock = moment.longitude ? true_solar_time(reading.utc, *moment.longitude)
                                             : standard_time(reading.utc, zone);
    return SolarTermBirth{china_standard_time(reading.utc), clock, false};
}

SolarTermBirth solar_term_birth(const MomentOutcome& outcome) {
    return {china_standard_time(outcome.utc), outcome.used, false};
}

std::optional<SolarTermBirth> solar_term_birth(const LunarBirth& picks) {
    const QDate day = gregorian_from_lunar(picks.date);
    if (!day.isValid()) return std::nullopt;
    const QDateTime middle(day, QTime(2 * index(picks.period), 0), QTimeZone::utc());
    return SolarTermBirth{middle, middle, true};
}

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
    SolarTermChart chart;
    const auto previous = jie_at_or_before(birth.china);
    const auto next = jie_after(birth.china);
    // The program's range, which the solar terms tabled a year either side cover with a 节 on
    // both sides.
    const QDate day = birth.china.date();
    if (day < first_gregorian_day() || day > last_gregorian_day() || !previous || !next) {
        chart.error = u"专业排盘只限公历%1至%2出生的！"_s.arg(
            gregorian_day_text(first_gregorian_day()), gregorian_day_text(last_gregorian_day()));
        return chart;
    }
    const YearMonth year_month = year_month_at(birth.china, *previous);
    const Period period = period_of(birth.clock);
    chart.pillars[kYear] = year_month.year;
    chart.pillars[kMonth] = year_month.month;
    const Pillar day_pillar_of_birth = day_pillar(period.day.toJulianDay());
    chart.pillars[kDay] = text(day_pillar_of_birth);
    chart.pillars[kHour] = text(hour_pillar(day_pillar_of_birth.stem(), period.branch));

    const QString day_stem = pair_stem(chart.pillars[kDay]);
    for (int place = 0; place < kPlaces; ++place) {
        const QString& pillar = chart.pillars[place];
        const QString stem = pair_stem(pillar);
        const QString branch = pair_branch(pillar);
        chart.nayin[place] = nayin_element(pillar);
        chart.ten_gods[place] = place == kDay ? day_master_text() : ten_god(day_stem, stem);
        chart.hidden_stems[place] = hidden_stems(branch);
        for (const QString& hidden : chart.hidden_stems[place])
            chart.hidden_ten_gods[place].append(ten_god(day_stem, hidden));
        ++chart.elements[generating_elements().indexOf(stem_element(stem))];
        ++chart.elements[generating_elements().indexOf(branch_element(branch))];
    }
    chart.void_branches = void_branches(chart.pillars[kDay]);
    chart.previous_jie = jie_of(*previous);
    chart.next_jie = jie_of(*next);
    if (sex) chart.luck = luck_of(birth, chart, *previous, *next, *sex);
    if (birth.by_period) chart.notes = period_notes(birth.china);
    return chart;
}
}  // namespace varnel::engine
