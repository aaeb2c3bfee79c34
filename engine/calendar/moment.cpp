#include "engine/calendar/moment.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/calendar/lunar_table.h"
#include "engine/logging.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
constexpr int kSecondsPerDay = 86400;
constexpr int kNoteSeconds = 5 * 60;

QDateTime plain(QDate date, QTime time) { return QDateTime(date, time, QTimeZone::utc()); }

Branch branch_of_seconds(int seconds) {
    const int hour = seconds / 3600;
    return branch_at((hour + 1) / 2);
}

QString day_text(int year, int month, int day) {
    return u"%1年%2月%3日"_s.arg(QString::number(year), QString::number(month),
                                 QString::number(day));
}

QString clock_text(QDate date, QTime time) {
    return gregorian_day_text(date) + time.toString(u"H:mm"_s);
}

// Why a Gregorian day of the period lies outside the table. The day right after the last one
// is the first day of the next lunar year, which a late 子 period of the last day reaches.
QString out_of_range(QDate day) {
    const QDate first = first_gregorian_day();
    const QDate last = last_gregorian_day();
    const QString first_lunar = day_text(kFirstLunarYear, 1, 1);
    const QString last_lunar =
        day_text(kLastLunarYear, 12, lunar_month_days(kLastLunarYear, 12, false));
    if (day < first)
        return u"该时刻早于农历%1（公历%2），超出可测算范围！"_s.arg(first_lunar,
                                                                     gregorian_day_text(first));
    if (day == last.addDays(1))
        return u"该时刻已是农历%1，超出可测算范围（农历%2至%3）！"_s.arg(
            day_text(kLastLunarYear + 1, 1, 1), first_lunar, last_lunar);
    return u"该时刻晚于农历%1（公历%2），超出可测算范围！"_s.arg(last_lunar,
                                                                 gregorian_day_text(last));
}

MomentOutcome refused(QString error) {
    qCDebug(logging).noquote() << "moment refused:" << error;
    MomentOutcome outcome;
    outcome.error = std::move(error);
    return outcome;
}
}  // namespace

std::optional<QTimeZone> birth_zone(const QString& id) {
    if (id.isEmpty()) return std::nullopt;
    QTimeZone zone(id.toUtf8());
    if (!zone.isValid()) return std::nullopt;
    return zone;
}

QString unknown_zone_message(const QString& id) { return u"未知的时区：%1！"_s.arg(id); }

QString gregorian_day_text(QDate date) { return day_text(date.year(), date.month(), date.day()); }

QString late_zi_note() { return u"注：23:00至23:59出生的，按次日的子时计算"_s; }

QString picked_zi_note(const QString& branch) {
    return branch == u"子"_s ? u"子时从前一日23:00起；当晚23:00后出生的，请选次日"_s : QString();
}

QStringList moment_preview(const MomentOutcome& outcome, bool solar) {
    if (!outcome.ok()) return {outcome.error, late_zi_note()};
    const QString used = (solar ? u"真太阳时："_s : u"出生地标准时间："_s) +
                         clock_text(outcome.used.date(), outcome.used.time());
    return QStringList{caption(outcome.picks), used} + outcome.notes + QStringList{late_zi_note()};
}

ZoneReading read_clock_time(QDate date, QTime time, const QTimeZone& zone) {
    // Read as if it were UTC, the clock time is off from the moment by the zone's offset then.
    // That offset is one of those in force a day either side, so each is tried and kept when
    // the zone agrees it was in force at the moment it gives.
    const QDateTime naive = plain(date, time);
    std::vector<QDateTime> moments;
    for (const int days : {-1, 0, 1}) {
        const int offset = zone.offsetFromUtc(naive.addDays(days));
        const QDateTime moment = naive.addSecs(-offset);
        if (zone.offsetFromUtc(moment) == offset &&
            std::find(moments.begin(), moments.end(), moment) == moments.end())
            moments.push_back(moment);
    }
    if (moments.empty()) return {};
    const auto [earliest, latest] = std::minmax_element(moments.begin(), moments.end());
    return {moments.size() == 1 ? ZoneReading::Kind::Once : ZoneReading::Kind::Twice, *earliest,
            *latest};
}

QDateTime standard_time(const QDateTime& utc, const QTimeZone& zone) {
    return utc.toUTC().addSecs(zone.standardTimeOffset(utc));
}

double equation_of_time(const QDateTime& utc) {
    // Days from the epoch J2000.0 (2000-01-01 12:00); the difference of UT and TT is far below
    // what moves the result by a second.
    const double n = (utc.toMSecsSinceEpoch() / 1000.0 - 946728000.0) / kSecondsPerDay;
    const double mean_longitude = 280.460 + 0.9856474 * n;
    const double anomaly = qDegreesToRadians(357.528 + 0.9856003 * n);
    const double longitude = qDegreesToRadians(mean_longitude + 1.915 * std::sin(anomaly) +
                                               0.020 * std::sin(2 * anomaly));
    const double obliquity = qDegreesToRadians(23.439 - 0.0000004 * n);
    const double right_ascension = qRadiansToDegrees(
        std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)));
    // The mean sun's longitude less the true sun's right ascension, brought into -180..180.
    const double degrees = std::remainder(mean_longitude - right_ascension, 360.0);
    return degrees * 4.0;
}

QDateTime true_solar_time(const QDateTime& utc, double longitude) {
    const double seconds = longitude * 240.0 + equation_of_time(utc) * 60.0;
    return utc.toUTC().addSecs(qRound64(seconds));
}

QDateTime whole_minute(const QDateTime& moment) {
    return moment.addSecs(-moment.time().second()).addMSecs(-moment.time().msec());
}

Period period_of(const QDateTime& clock) {
    const QTime time = clock.time();
    // The late 子 period, 23:00-23:59, already belongs to the next day.
    const QDate day = time.hour() == 23 ? clock.date().addDays(1) : clock.date();
    return {day, branch_of_seconds(time.msecsSinceStartOfDay() / 1000)};
}

QString boundary_note(QTime time) {
    const int seconds = time.msecsSinceStartOfDay() / 1000;
    // Periods begin at the odd hours, 1:00 .. 23:00: each two hours from midnight hold one.
    const int start = seconds / 7200 * 7200 + 3600;
    if (std::abs(seconds - start) >= kNoteSeconds) return {};
    const QString before = text(branch_of_seconds(start - 1)) + u"时"_s;
    const QString after = text(branch_of_seconds(start)) + u"时"_s;
    return u"距%1与%2交界不足5分钟，时辰可能是%1或%2"_s.arg(before, after);
}

MomentOutcome lunar_picks_from_moment(const BirthMoment& moment) {
    if (!moment.date.isValid() || !moment.time.isValid()) return refused(u"没有这个公历时刻！"_s);
    const std::optional<QTimeZone> known = birth_zone(moment.zone);
    if (!known) return refused(unknown_zone_message(moment.zone));
    if (moment.longitude && !(*moment.longitude >= -180.0 && *moment.longitude <= 180.0))
        return refused(u"经度须在-180至180之间！"_s);

    const QTimeZone& zone = *known;
    const ZoneReading reading = read_clock_time(moment.date, moment.time, zone);
    const QString at = moment.zone + u"的"_s + clock_text(moment.date, moment.time);
    if (reading.kind == ZoneReading::Kind::Skipped)
        return refused(at + u"并不存在（时钟在此拨快），请重新输入！"_s);

    MomentOutcome outcome;
    if (reading.kind == ZoneReading::Kind::Twice) {
        const bool summer = zone.isDaylightTime(reading.utc);
        outcome.notes.append(at + u"出现过两次（时钟在此拨回），按较早的一次"_s +
                             (summer ? u"（夏令时）"_s : QString()) + u"计算"_s);
    }
    outcome.utc = reading.utc;
    outcome.used = moment.longitude ? true_solar_time(reading.utc, *moment.longitude)
                                    : standard_time(reading.utc, zone);
    const Period period = period_of(outcome.used);
    const std::optional<LunarDate> date = lunar_from_gregorian(period.day);
    if (!date) return refused(out_of_range(period.day));
    outcome.picks = {*date, period.branch};
    if (const QString note = boundary_note(outcome.used.time()); !note.isEmpty())
        outcome.notes.append(note);
    return outcome;
}
}  // namespace varnel::engine
