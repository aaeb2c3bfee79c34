/*
 * Converts the two conventions to and from text, works out the four pillars of a birth, and counts
 * how long after it luck starts. The year and month pillars follow the China time and the 节 at or
 * before it, while the day and hour pillars follow the birth's own clock, so pillars_at takes both
 * readings. The count runs by minutes or by days and 时辰, and luck_start_moment then adds its
 * result to the birth.
 */
#include "engine/solar_chart/conventions.h"

#include <algorithm>

#include "engine/calendar/calendar.h"
#include "engine/calendar/moment.h"
#include "engine/lunar_chart/chart.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
constexpr int kDaysPerYearOfStart = 3;
constexpr int kMonthsPerDayOfStart = 4;
constexpr int kDaysPerShichenOfStart = 10;
constexpr int kShichenPerDay = 12;

// The 时辰 of a clock reading counted within its date, 0 .. 11: the late 子 hour is counted
// with 亥 as the last of the date, not as the first of the next.
int shichen_within_date(const QDateTime& clock) {
    const int hour = clock.time().hour();
    // Hours 21 and 22 give 11; hour 23 would give 12, which the cap brings back to 11.
    return hour == 0 ? 0 : std::min((hour + 1) / 2, kShichenPerDay - 1);
}
}  // namespace

QString name(ZiHour rule) { return rule == ZiHour::NextDay ? u"next-day"_s : u"same-day"_s; }
QString name(QiYun count) { return count == QiYun::Minutes ? u"minutes"_s : u"days"_s; }

std::optional<ZiHour> zi_hour_of_name(const QString& text) {
    // Compared with what name() writes, so the two can't drift apart; case counts.
    for (const ZiHour rule : {ZiHour::NextDay, ZiHour::SameDay})
        if (text == name(rule)) return rule;
    return std::nullopt;
}

std::optional<QiYun> qiyun_of_name(const QString& text) {
    for (const QiYun count : {QiYun::Minutes, QiYun::Days})
        if (text == name(count)) return count;
    return std::nullopt;
}

QString words(ZiHour rule) { return rule == ZiHour::NextDay ? u"23:00换日"_s : u"晚子时"_s; }
QString words(QiYun count) {
    return count == QiYun::Minutes ? u"按分钟折算"_s : u"按日与时辰折算"_s;
}

QString luck_start_rule(QiYun count) {
    if (count == QiYun::Days) return u"起运的岁数%1。"_s.arg(days_count_rule());
    return u"起运的岁数由出生时刻与所取的节相隔多久折算：三天折一年，一天折四个月，两小时折十天，"
           u"算到分钟。"_s;
}

QString days_count_rule() {
    return u"按北京时间的日期与时辰，相隔的整日三天折一年、一天折四个月，时辰一个折十天"_s;
}

QString terms_rounding_rule() {
    return u"每个节气的时刻按北京时间取到最近的一分钟；在节气那一分钟内出生的，算在节气之后。"_s;
}

DayHour day_and_hour(const QDateTime& clock, ZiHour rule) {
    const Period period = period_of(clock);
    // The hour's stem comes from the period's day, so from 23:00 under SameDay it follows a
    // different day than the day pillar returned.
    const Pillar hour_day = day_pillar(period.day.toJulianDay());
    const Pillar hour = hour_pillar(hour_day.stem(), period.branch);
    // 晚子时 keeps the date's own day; the hour is the next day's 子 either way.
    const Pillar day = rule == ZiHour::SameDay ? day_pillar(clock.date().toJulianDay()) : hour_day;
    return {day, hour};
}

std::optional<FourPillars> pillars_at(const QDateTime& china, const QDateTime& clock, ZiHour rule) {
    const QDate date = china.date();
    // The range is judged by the China date, even where the birth's clock shows another date.
    if (date < first_gregorian_day() || date > last_gregorian_day()) return std::nullopt;
    const auto jie = jie_at_or_before(china);
    if (!jie) return std::nullopt;
    const YearMonth year_month = year_month_at(china, *jie);
    const DayHour day_hour = day_and_hour(clock, rule);
    return FourPillars{year_month.year, year_month.month, day_hour.day, day_hour.hour};
}

LuckStart luck_start(const QDateTime& earlier, const QDateTime& later, QiYun count) {
    if (count == QiYun::Days) return luck_start_of_days(earlier, later);
    // The terms are tabled to the minute, so the count takes whole minutes of both.
    return luck_start_of_minutes(whole_minute(earlier).secsTo(whole_minute(later)) / 60);
}

// Expects earlier not to come after later, or the day count goes negative.
LuckStart luck_start_of_days(const QDateTime& earlier, const QDateTime& later) {
    qint64 days = earlier.date().daysTo(later.date());
    int shichen = shichen_within_date(later) - shichen_within_date(earlier);
    // Borrows a day when the later 时辰 is the smaller. From 20:00 on the 1st (10) to 05:00 on the
    // 9th (3), 8 days and -7 become 7 days and 5: 2 years, 4 months, 50 days.
    if (shichen < 0) {
        --days;
        shichen += kShichenPerDay;
    }
    LuckStart start;
    start.years = int(days / kDaysPerYearOfStart);
    start.months = int(days % kDaysPerYearOfStart) * kMonthsPerDayOfStart;
    start.days = shichen * kDaysPerShichenOfStart;
    return start;
}

QDateTime luck_start_moment(const QDateTime& born, const LuckStart& start) {
    // Years and months go first because their length depends on the date: a month added to 31
    // January lands on the last day of February, and the days count on from there.
    return whole_minute(born)
        .addYears(start.years)
        .addMonths(start.months)
        .addDays(start.days)
        .addSecs(qint64(start.hours) * 3600);
}
}  // namespace varnel::engine
