#include <QTest>
#include <cmath>

#include "engine/calendar/moment.h"
#include "engine/lunar_chart/picks.h"
#include "engine/lunar_chart/record.h"

using namespace Qt::StringLiterals;
using varnel::engine::BirthMoment;
using varnel::engine::ZoneReading;

// Makes the enum known to Qt's meta-type system, which the "kind" column of clock_readings goes
// through. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ZoneReading::Kind)

namespace {
const QString kShanghai = u"Asia/Shanghai"_s;
// Marks "no longitude" in a column of plain doubles. NaN is unequal even to itself, so picks()
// must test for it with std::isnan and not with ==.
constexpr double kNoLongitude = std::numeric_limits<double>::quiet_NaN();

// Takes the earlier period first, whichever side of the boundary the time is on: 12:57 and 13:04
// both expect note(午, 未).
QString note(const QString& before, const QString& after) {
    return u"距%1时与%2时交界不足5分钟，时辰可能是%1时或%2时"_s.arg(before, after);
}

QDateTime utc(QDate date, QTime time) { return QDateTime(date, time, QTimeZone::utc()); }
}  // namespace

class TestMoment : public QObject {
    Q_OBJECT
private slots:
    void picks_data();
    void picks();
    void clock_readings_data();
    void clock_readings();
    void periods_data();
    void periods();
    void boundary_notes_data();
    void boundary_notes();
    void equation_of_time_data();
    void equation_of_time();
    void caption_and_list_texts();
};

// What the Gregorian entry and the command line show for a moment: the caption of the picks or
// the refusal, and the notes.
void TestMoment::picks_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("shown");  // caption, or the refusal
    QTest::addColumn<QStringList>("notes");

    const QString before = u"该时刻早于农历1900年1月1日（公历1900年1月31日），超出可测算范围！"_s;
    // The last evening has a refusal of its own: 23:30 on 2101-01-28 already belongs to the next
    // lunar day, 2101-1-1, while the row for June 2101 expects the plainer text in "after".
    const QString lunar_2101 =
        u"该时刻已是农历2101年1月1日，超出可测算范围（农历1900年1月1日至2100年12月29日）！"_s;
    const QString after = u"该时刻晚于农历2100年12月29日（公历2101年1月28日），超出可测算范围！"_s;
    const double none = kNoLongitude;

    // The ends of the table, and the late 子 period that crosses them.
    QTest::newRow("first day, midnight") << QDate(1900, 1, 31) << QTime(0, 0) << kShanghai << none
                                         << u"农历1900年1月1日 子时"_s << QStringList();
    // From 23:00 the period counts to the next day, so this evening lands on 1900-01-31, the first
    // day of the table. An hour earlier, in the next row, it is still 亥 of the day before and is
    // refused.
    QTest::newRow("late 子 of the day before")
        << QDate(1900, 1, 30) << QTime(23, 30) << kShanghai << none << u"农历1900年1月1日 子时"_s
        << QStringList();
    QTest::newRow("亥 of the day before")
        << QDate(1900, 1, 30) << QTime(22, 30) << kShanghai << none << before << QStringList();
    QTest::newRow("last day, 亥") << QDate(2101, 1, 28) << QTime(22, 30) << kShanghai << none
                                  << u"农历2100年12月29日 亥时"_s << QStringList();
    QTest::newRow("last day, late 子")
        << QDate(2101, 1, 28) << QTime(23, 30) << kShanghai << none << lunar_2101 << QStringList();
    QTest::newRow("after the table")
        << QDate(2101, 6, 1) << QTime(12, 0) << kShanghai << none << after << QStringList();
    QTest::newRow("long before the table")
        << QDate(1899, 6, 1) << QTime(12, 0) << kShanghai << none << before << QStringList();
    // Where the table used to end: the days either side now have charts.
    QTest::newRow("lunar 2019-12-30, late 子")
        << QDate(2020, 1, 24) << QTime(23, 30) << kShanghai << none << u"农历2020年1月1日 子时"_s
        << QStringList();
    QTest::newRow("lunar 1919-12-30") << QDate(1920, 2, 19) << QTime(22, 30) << kShanghai << none
                                      << u"农历1919年12月30日 亥时"_s << QStringList();

    // Around midnight: 23:00 starts the next day's 子, 1:00 starts 丑.
    QTest::newRow("23:00") << QDate(2000, 1, 1) << QTime(23, 0) << kShanghai << none
                           << u"农历1999年11月26日 子时"_s << QStringList{note(u"亥"_s, u"子"_s)};
    QTest::newRow("22:59") << QDate(2000, 1, 1) << QTime(22, 59) << kShanghai << none
                           << u"农历1999年11月25日 亥时"_s << QStringList{note(u"亥"_s, u"子"_s)};
    // Midnight lies in the middle of 子 and is no boundary, so there is no note, and the lunar day
    // does not change here: it changed at 23:00.
    QTest::newRow("0:00") << QDate(2000, 1, 1) << QTime(0, 0) << kShanghai << none
                          << u"农历1999年11月25日 子时"_s << QStringList();
    QTest::newRow("0:59") << QDate(2000, 1, 1) << QTime(0, 59) << kShanghai << none
                          << u"农历1999年11月25日 子时"_s << QStringList{note(u"子"_s, u"丑"_s)};
    QTest::newRow("1:00") << QDate(2000, 1, 1) << QTime(1, 0) << kShanghai << none
                          << u"农历1999年11月25日 丑时"_s << QStringList{note(u"子"_s, u"丑"_s)};
    // Exactly five minutes from the boundary is already outside the note, as is 12:55 below; the
    // distance must be under five minutes.
    QTest::newRow("1:05, no note") << QDate(2000, 1, 1) << QTime(1, 5) << kShanghai << none
                                   << u"农历1999年11月25日 丑时"_s << QStringList();

    // The five-minute note, on both sides of a boundary and just outside it.
    QTest::newRow("12:57") << QDate(1985, 3, 10) << QTime(12, 57) << kShanghai << none
                           << u"农历1985年1月19日 午时"_s << QStringList{note(u"午"_s, u"未"_s)};
    QTest::newRow("13:04") << QDate(1985, 3, 10) << QTime(13, 4) << kShanghai << none
                           << u"农历1985年1月19日 未时"_s << QStringList{note(u"午"_s, u"未"_s)};
    QTest::newRow("12:55, no note") << QDate(1985, 3, 10) << QTime(12, 55) << kShanghai << none
                                    << u"农历1985年1月19日 午时"_s << QStringList();

    // China's summer time: the clock was an hour ahead of standard time.
    QTest::newRow("summer 1988, 13:30 is 12:30")
        << QDate(1988, 7, 1) << QTime(13, 30) << kShanghai << none << u"农历1988年5月18日 午时"_s
        << QStringList();
    // Two shifts cancel out: taking off summer time goes back to 30 June, and the late 子 period
    // moves the day forward again to 1 July.
    QTest::newRow("summer 1988, 0:30 is 23:30 of the day before, still this day's 子")
        << QDate(1988, 7, 1) << QTime(0, 30) << kShanghai << none << u"农历1988年5月18日 子时"_s
        << QStringList();
    // A reading that the clock jumped over is refused and not moved to a nearby time.
    QTest::newRow("skipped hour of 1986")
        << QDate(1986, 5, 4) << QTime(2, 30) << kShanghai << none
        << u"Asia/Shanghai的1986年5月4日2:30并不存在（时钟在此拨快），请重新输入！"_s
        << QStringList();
    // The choice of the earlier reading decides the period: 1:30 in summer time is 0:30 standard,
    // which is 子, while the later 1:30 would be 丑.
    QTest::newRow("repeated hour of 1991")
        << QDate(1991, 9, 15) << QTime(1, 30) << kShanghai << none << u"农历1991年8月8日 子时"_s
        << QStringList{
               u"Asia/Shanghai的1991年9月15日1:30出现过两次（时钟在此拨回），按较早的一次（夏令时）计算"_s};
    QTest::newRow("summer time, 12:30 is 11:30")
        << QDate(1986, 6, 1) << QTime(12, 30) << kShanghai << none << u"农历1986年4月24日 午时"_s
        << QStringList();

    // The zone's rules hold beyond the old table too: China kept summer time in 1919 and the
    // 1940s, not in 2025, while New York does.
    QTest::newRow("summer 1919, 13:30 is 12:30")
        << QDate(1919, 7, 1) << QTime(13, 30) << kShanghai << none << u"农历1919年6月4日 午时"_s
        << QStringList();
    QTest::newRow("skipped hour of 1919")
        << QDate(1919, 4, 13) << QTime(0, 30) << kShanghai << none
        << u"Asia/Shanghai的1919年4月13日0:30并不存在（时钟在此拨快），请重新输入！"_s
        << QStringList();
    // Here the choice moves the day as well. The earlier 23:30 is 22:30 standard, 亥 of the same
    // day; the later one would be 子 of the next day.
    QTest::newRow("repeated hour of 1919, 亥 of summer time")
        << QDate(1919, 9, 30) << QTime(23, 30) << kShanghai << none << u"农历1919年8月7日 亥时"_s
        << QStringList{
               u"Asia/Shanghai的1919年9月30日23:30出现过两次（时钟在此拨回），按较早的一次（夏令时）计算"_s};
    QTest::newRow("summer 1940, 13:30 is 12:30")
        << QDate(1940, 7, 1) << QTime(13, 30) << kShanghai << none << u"农历1940年5月26日 午时"_s
        << QStringList();
    QTest::newRow("2025, no summer time in China")
        << QDate(2025, 7, 1) << QTime(13, 30) << kShanghai << none << u"农历2025年6月7日 未时"_s
        << QStringList();
    QTest::newRow("New York summer 2025, 0:30 is 23:30 standard")
        << QDate(2025, 7, 1) << QTime(0, 30) << u"America/New_York"_s << none
        << u"农历2025年6月7日 子时"_s << QStringList();
    // 2025-07-01 above is in month 6 and this day is in the leap month after it, so the caption
    // needs 闰 to tell the two months apart.
    QTest::newRow("2025, a day of the leap month")
        << QDate(2025, 8, 1) << QTime(12, 0) << kShanghai << none << u"农历2025年闰6月8日 午时"_s
        << QStringList();

    // True solar time: Urumqi lies 32 degrees west of the zone's meridian, Harbin 6.6 east.
    QTest::newRow("Urumqi 13:30 is 午") << QDate(2000, 1, 1) << QTime(13, 30) << kShanghai << 87.62
                                        << u"农历1999年11月25日 午时"_s << QStringList();
    // The same clock time without a longitude. With 87.62 the Sun is about 32.4 degrees, or 130
    // minutes, behind the zone's meridian at 120, and the equation of time takes off some 3
    // minutes more, so 13:30 becomes about 11:17, which is 午.
    QTest::newRow("Urumqi 13:30 by the clock is 未")
        << QDate(2000, 1, 1) << QTime(13, 30) << kShanghai << none << u"农历1999年11月25日 未时"_s
        << QStringList();
    // Being 6.63 degrees east adds about 26.5 minutes, less some 3 for the equation of time, so
    // 12:50 becomes about 13:13 and passes the boundary at 13:00.
    QTest::newRow("Harbin 12:50 is 未") << QDate(2000, 1, 1) << QTime(12, 50) << kShanghai << 126.63
                                        << u"农历1999年11月25日 未时"_s << QStringList();
    // About 133 minutes come off, which gives 22:47 on 1 January. The next row starts half an hour
    // later and reaches 23:17, past 23:00, so its lunar day is one later although both fall on the
    // same solar evening.
    QTest::newRow("Urumqi 1:00 is 亥 of the day before")
        << QDate(2000, 1, 2) << QTime(1, 0) << kShanghai << 87.62 << u"农历1999年11月25日 亥时"_s
        << QStringList();
    QTest::newRow("Urumqi 1:30 is 23:17, 子 of the same day")
        << QDate(2000, 1, 2) << QTime(1, 30) << kShanghai << 87.62 << u"农历1999年11月26日 子时"_s
        << QStringList();

    // Elsewhere the lunar date is the date at the birthplace.
    QTest::newRow("New York summer 0:30 is 23:30 standard")
        << QDate(1988, 7, 1) << QTime(0, 30) << u"America/New_York"_s << none
        << u"农历1988年5月18日 子时"_s << QStringList();
    // Noon in London is 20:00 in China, which would be another period; the period follows the
    // local clock.
    QTest::newRow("London noon") << QDate(1985, 3, 10) << QTime(12, 0) << u"Europe/London"_s << none
                                 << u"农历1985年1月19日 午时"_s << QStringList();

    QTest::newRow("unknown zone") << QDate(1985, 3, 10) << QTime(12, 0) << u"Mars/Olympus"_s << none
                                  << u"未知的时区：Mars/Olympus！"_s << QStringList();
    // The refusal repeats the zone's name, so an empty name leaves nothing between the colon and
    // the exclamation mark.
    QTest::newRow("no zone") << QDate(1985, 3, 10) << QTime(12, 0) << QString() << none
                             << u"未知的时区：！"_s << QStringList();
    QTest::newRow("longitude beyond 180") << QDate(1985, 3, 10) << QTime(12, 0) << kShanghai
                                          << 180.5 << u"经度须在-180至180之间！"_s << QStringList();
}

void TestMoment::picks() {
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, zone);
    QFETCH(double, longitude);
    QFETCH(QString, shown);
    QFETCH(QStringList, notes);
    BirthMoment moment{date, time, zone, std::nullopt};
    if (!std::isnan(longitude)) moment.longitude = longitude;
    const auto outcome = varnel::engine::lunar_picks_from_moment(moment);
    // The picks are read when the outcome is ok and the error otherwise, so one column can hold
    // either text. The notes are compared as a whole list, and one note too many fails as well.
    QCOMPARE(outcome.ok() ? caption(outcome.picks) : outcome.error, shown);
    QCOMPARE(outcome.notes, notes);
}

void TestMoment::clock_readings_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<ZoneReading::Kind>("kind");
    QTest::addColumn<QDateTime>("moment");
    QTest::newRow("winter") << QDate(1988, 1, 10) << QTime(8, 0) << kShanghai
                            << ZoneReading::Kind::Once << utc(QDate(1988, 1, 10), QTime(0, 0));
    // In summer time China is nine hours ahead of UTC and not eight, which puts 8:00 on the day
    // before in UTC.
    QTest::newRow("summer") << QDate(1988, 7, 1) << QTime(8, 0) << kShanghai
                            << ZoneReading::Kind::Once << utc(QDate(1988, 6, 30), QTime(23, 0));
    QTest::newRow("last minute before the jump")
        << QDate(1986, 5, 4) << QTime(1, 59) << kShanghai << ZoneReading::Kind::Once
        << utc(QDate(1986, 5, 3), QTime(17, 59));
    QTest::newRow("jumped over") << QDate(1986, 5, 4) << QTime(2, 0) << kShanghai
                                 << ZoneReading::Kind::Skipped << QDateTime();
    // 3:00 is one minute after 1:59 in real time, 18:00 against 17:59 UTC. The skipped stretch
    // includes 2:00 and ends before 3:00.
    QTest::newRow("first minute after the jump")
        << QDate(1986, 5, 4) << QTime(3, 0) << kShanghai << ZoneReading::Kind::Once
        << utc(QDate(1986, 5, 3), QTime(18, 0));
    // 1:00 happens at 16:00 UTC in summer time and again at 17:00 UTC; the first is expected. By
    // 2:00, in the next row, the reading is single again.
    QTest::newRow("set back over, earlier kept")
        << QDate(1991, 9, 15) << QTime(1, 0) << kShanghai << ZoneReading::Kind::Twice
        << utc(QDate(1991, 9, 14), QTime(16, 0));
    QTest::newRow("after the repeated hour")
        << QDate(1991, 9, 15) << QTime(2, 0) << kShanghai << ZoneReading::Kind::Once
        << utc(QDate(1991, 9, 14), QTime(18, 0));
    QTest::newRow("New York, repeated")
        << QDate(1988, 10, 30) << QTime(1, 30) << u"America/New_York"_s << ZoneReading::Kind::Twice
        << utc(QDate(1988, 10, 30), QTime(5, 30));
}

void TestMoment::clock_readings() {
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, zone);
    QFETCH(ZoneReading::Kind, kind);
    QFETCH(QDateTime, moment);
    const ZoneReading reading =
        varnel::engine::read_clock_time(date, time, QTimeZone(zone.toLatin1()));
    QCOMPARE(reading.kind, kind);
    // A skipped reading names no moment, so what utc holds in that case is left untested.
    if (kind != ZoneReading::Kind::Skipped) QCOMPARE(reading.utc, moment);
}

void TestMoment::periods_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("day_shift");
    QTest::addColumn<QString>("branch");
    QTest::newRow("0:00") << QTime(0, 0) << 0 << u"子"_s;
    QTest::newRow("0:59:59") << QTime(0, 59, 59) << 0 << u"子"_s;
    QTest::newRow("1:00") << QTime(1, 0) << 0 << u"丑"_s;
    QTest::newRow("2:59") << QTime(2, 59) << 0 << u"丑"_s;
    QTest::newRow("3:00") << QTime(3, 0) << 0 << u"寅"_s;
    QTest::newRow("12:59") << QTime(12, 59) << 0 << u"午"_s;
    QTest::newRow("13:00") << QTime(13, 0) << 0 << u"未"_s;
    QTest::newRow("22:59:59") << QTime(22, 59, 59) << 0 << u"亥"_s;
    QTest::newRow("23:00") << QTime(23, 0) << 1 << u"子"_s;
    QTest::newRow("23:59") << QTime(23, 59) << 1 << u"子"_s;
}

void TestMoment::periods() {
    QFETCH(QTime, time);
    QFETCH(int, day_shift);
    QFETCH(QString, branch);
    // The last day of a year: for 23:00 the shift of one day has to carry into 2000-01-01.
    const QDate day(1999, 12, 31);
    const varnel::engine::Period period = varnel::engine::period_of(utc(day, time));
    QCOMPARE(text(period.branch), branch);
    QCOMPARE(period.day, day.addDays(day_shift));
}

void TestMoment::boundary_notes_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    // One second inside the five minutes before 1:00; the next row, at exactly five minutes, has
    // no note. The rows at 1:04:59 and 1:05:00 show the same limit on the other side.
    QTest::newRow("0:55:01") << QTime(0, 55, 1) << note(u"子"_s, u"丑"_s);
    QTest::newRow("0:55:00") << QTime(0, 55, 0) << QString();
    QTest::newRow("1:04:59") << QTime(1, 4, 59) << note(u"子"_s, u"丑"_s);
    QTest::newRow("1:05:00") << QTime(1, 5, 0) << QString();
    QTest::newRow("midnight") << QTime(0, 0) << QString();
    QTest::newRow("23:03") << QTime(23, 3) << note(u"亥"_s, u"子"_s);
    QTest::newRow("11:00") << QTime(11, 0) << note(u"巳"_s, u"午"_s);
    QTest::newRow("12:00") << QTime(12, 0) << QString();
}

void TestMoment::boundary_notes() {
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QCOMPARE(varnel::engine::boundary_note(time), expected);
}

// Known values of the equation of time: its yearly extremes and the days it passes zero,
// in 2000 and in 1921, a year near the start of the table.
void TestMoment::equation_of_time_data() {
    // Minutes are positive when the Sun is ahead of the clock. Near its extremes the curve is
    // almost flat, so 0.3 is enough; around the zeros it can move by about half a minute a day, so
    // those rows allow 0.6.
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("within");
    QTest::newRow("2000 February low") << utc(QDate(2000, 2, 11), QTime(12, 0)) << -14.2 << 0.3;
    QTest::newRow("2000 May high") << utc(QDate(2000, 5, 14), QTime(12, 0)) << 3.7 << 0.3;
    QTest::newRow("2000 July low") << utc(QDate(2000, 7, 26), QTime(12, 0)) << -6.5 << 0.3;
    QTest::newRow("2000 November high") << utc(QDate(2000, 11, 3), QTime(12, 0)) << 16.4 << 0.3;
    QTest::newRow("2000 April zero") << utc(QDate(2000, 4, 15), QTime(12, 0)) << 0.0 << 0.6;
    QTest::newRow("2000 June zero") << utc(QDate(2000, 6, 13), QTime(12, 0)) << 0.0 << 0.6;
    QTest::newRow("2000 September zero") << utc(QDate(2000, 9, 1), QTime(12, 0)) << 0.0 << 0.6;
    QTest::newRow("2000 December zero") << utc(QDate(2000, 12, 25), QTime(12, 0)) << 0.0 << 0.6;
    QTest::newRow("1921 November high") << utc(QDate(1921, 11, 3), QTime(12, 0)) << 16.4 << 0.3;
    QTest::newRow("1921 February low") << utc(QDate(1921, 2, 11), QTime(12, 0)) << -14.2 << 0.3;
}

void TestMoment::equation_of_time() {
    QFETCH(QDateTime, moment);
    QFETCH(double, minutes);
    QFETCH(double, within);
    const double found = varnel::engine::equation_of_time(moment);
    // A result of NaN fails too, since a comparison with NaN is false.
    QVERIFY2(std::abs(found - minutes) <= within, qPrintable(QString::number(found)));
}

void TestMoment::caption_and_list_texts() {
    using varnel::engine::Branch;
    // The last field in the inner braces marks a leap month. The caption shows it as 闰, but
    // month_text gives a plain 6, and day_text pads the day to two digits where the caption does
    // not.
    const varnel::engine::LunarBirth leap{{1987, 6, 3, true}, Branch::Zi};
    QCOMPARE(caption(leap), u"农历1987年闰6月3日 子时"_s);
    QCOMPARE(year_text(leap), u"1987"_s);
    QCOMPARE(month_text(leap), u"6"_s);
    QCOMPARE(day_text(leap), u"03"_s);
    QCOMPARE(period_item(leap), u"子(23:00--0:59)"_s);
    const varnel::engine::LunarBirth wu{{1986, 4, 24, false}, Branch::Wu};
    QCOMPARE(caption(wu), u"农历1986年4月24日 午时"_s);
    QCOMPARE(period_item(wu), u"午(11:00--12:59)"_s);
    // The four pillars and the year's animal are joined by two spaces; 丙寅 is a year of 虎.
    QCOMPARE(result_line(varnel::engine::chart_of(wu)), u"丙寅  癸巳  丙子  甲午  虎"_s);
}

QTEST_MAIN(TestMoment)
#include "tst_moment.moc"
