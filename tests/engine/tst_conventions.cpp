// The two 子时 rules and the two counts of the luck pillars' start, on worked births, and the
// names the command line and the JSON give them.
#include <QTest>
#include <QTimeZone>

#include "engine/solar_chart/conventions.h"
#include "engine/solar_chart/solar_term_chart.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

Q_DECLARE_METATYPE(ZiHour)
Q_DECLARE_METATYPE(QiYun)

namespace {
// A China standard time clock reading, "1990-10-10 23:30".
QDateTime china(const QString& clock) {
    QDateTime reading = QDateTime::fromString(clock, u"yyyy-MM-dd HH:mm"_s);
    reading.setTimeZone(QTimeZone::utc());
    return reading;
}

QString start_text(const LuckStart& start) {
    return u"%1年%2月%3天%4时"_s.arg(start.years)
        .arg(start.months)
        .arg(start.days)
        .arg(start.hours);
}
}  // namespace

class TestConventions : public QObject {
    Q_OBJECT
private slots:
    void names();
    void defaults_are_the_first_behaviour();
    void zi_hour_rules_data();
    void zi_hour_rules();
    void next_day_charts_as_the_chart_does();
    void luck_starts_data();
    void luck_starts();
};

void TestConventions::names() {
    for (const ZiHour rule : {ZiHour::NextDay, ZiHour::SameDay})
        QCOMPARE(zi_hour_of_name(name(rule)), rule);
    for (const QiYun count : {QiYun::Minutes, QiYun::Days})
        QCOMPARE(qiyun_of_name(name(count)), count);
    QCOMPARE(name(ZiHour::NextDay), u"next-day"_s);
    QCOMPARE(name(ZiHour::SameDay), u"same-day"_s);
    QCOMPARE(name(QiYun::Minutes), u"minutes"_s);
    QCOMPARE(name(QiYun::Days), u"days"_s);
    for (const QString& other : {u""_s, u"Next-Day"_s, u" same-day"_s, u"minute"_s, u"晚子时"_s}) {
        QCOMPARE(zi_hour_of_name(other), std::nullopt);
        QCOMPARE(qiyun_of_name(other), std::nullopt);
    }
}

void TestConventions::defaults_are_the_first_behaviour() {
    const Conventions conventions;
    QCOMPARE(conventions.zi_hour, ZiHour::NextDay);
    QCOMPARE(conventions.qiyun, QiYun::Minutes);
}

// Day pillars from the Julian day numbers (1990-10-10 戊申, 2019-01-05 壬寅, 2019-01-06 癸卯),
// the hour stem from the day stem (戊 and 癸 days begin with 壬子, 己 with 甲子); 小寒 2019 is
// tabled at 2019-01-05 23:39, so its last minute before and its own minute both lie in the late
// 子 hour and the month turns within it under either rule.
void TestConventions::zi_hour_rules_data() {
    QTest::addColumn<QString>("clock");
    QTest::addColumn<ZiHour>("rule");
    QTest::addColumn<QString>("pillars");
    QTest::newRow("22:59, 23:00换日")
        << u"1990-10-10 22:59"_s << ZiHour::NextDay << u"庚午 丙戌 戊申 癸亥"_s;
    QTest::newRow("22:59, 晚子时")
        << u"1990-10-10 22:59"_s << ZiHour::SameDay << u"庚午 丙戌 戊申 癸亥"_s;
    QTest::newRow("23:00, 23:00换日")
        << u"1990-10-10 23:00"_s << ZiHour::NextDay << u"庚午 丙戌 己酉 甲子"_s;
    QTest::newRow("23:00, 晚子时")
        << u"1990-10-10 23:00"_s << ZiHour::SameDay << u"庚午 丙戌 戊申 甲子"_s;
    QTest::newRow("23:30, 23:00换日")
        << u"1990-10-10 23:30"_s << ZiHour::NextDay << u"庚午 丙戌 己酉 甲子"_s;
    QTest::newRow("23:30, 晚子时")
        << u"1990-10-10 23:30"_s << ZiHour::SameDay << u"庚午 丙戌 戊申 甲子"_s;
    QTest::newRow("00:30, 23:00换日")
        << u"1990-10-11 00:30"_s << ZiHour::NextDay << u"庚午 丙戌 己酉 甲子"_s;
    QTest::newRow("00:30, 晚子时")
        << u"1990-10-11 00:30"_s << ZiHour::SameDay << u"庚午 丙戌 己酉 甲子"_s;
    QTest::newRow("before 小寒 at 23:39, 23:00换日")
        << u"2019-01-05 23:38"_s << ZiHour::NextDay << u"戊戌 甲子 癸卯 壬子"_s;
    QTest::newRow("before 小寒 at 23:39, 晚子时")
        << u"2019-01-05 23:38"_s << ZiHour::SameDay << u"戊戌 甲子 壬寅 壬子"_s;
    QTest::newRow("小寒 at 23:39, 23:00换日")
        << u"2019-01-05 23:39"_s << ZiHour::NextDay << u"戊戌 乙丑 癸卯 壬子"_s;
    QTest::newRow("小寒 at 23:39, 晚子时")
        << u"2019-01-05 23:39"_s << ZiHour::SameDay << u"戊戌 乙丑 壬寅 壬子"_s;
}

void TestConventions::zi_hour_rules() {
    QFETCH(QString, clock);
    QFETCH(ZiHour, rule);
    const QDateTime at = china(clock);
    const auto pillars = pillars_at(at, at, rule);
    QVERIFY(pillars);
    QTEST(four_pillars_text(*pillars), "pillars");
    const DayHour day_hour = day_and_hour(at, rule);
    QCOMPARE(day_hour.day, (*pillars)[kDay]);
    QCOMPARE(day_hour.hour, (*pillars)[kHour]);
}

// The default rule is the one the chart by the solar terms has always followed: a moment every
// 7 hours 13 minutes over four years (every hour of the day, either side of many 节) charts the
// same both ways.
void TestConventions::next_day_charts_as_the_chart_does() {
    const QDateTime start = china(u"2022-01-01 00:07"_s);
    for (qint64 minutes = 0; minutes < 4 * 366 * 24 * 60; minutes += 7 * 60 + 13) {
        const QDateTime at = start.addSecs(minutes * 60);
        const SolarTermChart chart = solar_term_chart_of({at, at, false}, std::nullopt);
        const auto pillars = pillars_at(at, at, ZiHour::NextDay);
        QVERIFY(pillars);
        QCOMPARE(four_pillars_text(*pillars), four_pillars_text(chart.pillars));
    }
}

// Each worked by hand. A man born 1990-03-12 23:30 in a yang year (庚午) counts forward to 清明
// 1990-04-05 09:13: by minutes 23 days 9 h 43 min = 33,703 minutes, 7 years (30,240), 9 months
// (3,240), 18 days (216) and 7 minutes = 14 hours, which starts on 1997-12-31; by days 24 dates
// apart and 时辰 6 (09:13) less 12 (23:30) borrow a day: 23 days and 6 时辰, 7 years, 8 months
// and 60 days, which start on 1998-01-11. A woman born 1990-10-10 23:30 counts back to 寒露
// 1990-10-08 21:14: two dates, both in the last 时辰, no borrowing. A birth on the minute of its
// 节 starts at once; 00:59 and 01:00 are one minute, but the first and second 时辰.
void TestConventions::luck_starts_data() {
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("born");
    QTest::addColumn<QiYun>("count");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("moment");
    QTest::newRow("23:30 forward, by minutes")
        << u"1990-03-12 23:30"_s << u"1990-04-05 09:13"_s << u"1990-03-12 23:30"_s << QiYun::Minutes
        << u"7年9月18天14时"_s << u"1997-12-31 13:30"_s;
    QTest::newRow("23:30 forward, by days")
        << u"1990-03-12 23:30"_s << u"1990-04-05 09:13"_s << u"1990-03-12 23:30"_s << QiYun::Days
        << u"7年8月60天0时"_s << u"1998-01-11 23:30"_s;
    QTest::newRow("23:30 backward, by minutes")
        << u"1990-10-08 21:14"_s << u"1990-10-10 23:30"_s << u"1990-10-10 23:30"_s << QiYun::Minutes
        << u"0年8月11天8时"_s << u"1991-06-22 07:30"_s;
    QTest::newRow("23:30 backward, by days")
        << u"1990-10-08 21:14"_s << u"1990-10-10 23:30"_s << u"1990-10-10 23:30"_s << QiYun::Days
        << u"0年8月0天0时"_s << u"1991-06-10 23:30"_s;
    QTest::newRow("on the 节, by days")
        << u"2019-02-04 11:14"_s << u"2019-02-04 11:14"_s << u"2019-02-04 11:14"_s << QiYun::Days
        << u"0年0月0天0时"_s << u"2019-02-04 11:14"_s;
    QTest::newRow("00:59 to 01:00, by minutes")
        << u"2019-02-04 00:59"_s << u"2019-02-04 01:00"_s << u"2019-02-04 00:59"_s << QiYun::Minutes
        << u"0年0月0天2时"_s << u"2019-02-04 02:59"_s;
    QTest::newRow("00:59 to 01:00, by days")
        << u"2019-02-04 00:59"_s << u"2019-02-04 01:00"_s << u"2019-02-04 00:59"_s << QiYun::Days
        << u"0年0月10天0时"_s << u"2019-02-14 00:59"_s;
}

void TestConventions::luck_starts() {
    QFETCH(QString, earlier);
    QFETCH(QString, later);
    QFETCH(QString, born);
    QFETCH(QiYun, count);
    const LuckStart start = luck_start(china(earlier), china(later), count);
    QTEST(start_text(start), "start");
    QTEST(minute_text(luck_start_moment(china(born), start)), "moment");
}

QTEST_APPLESS_MAIN(TestConventions)
#include "tst_conventions.moc"
