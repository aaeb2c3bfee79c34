#include <QTest>

#include "engine/calendar/calendar.h"
#include "engine/calendar/lunar_table.h"
#include "engine/lunar_chart/picks.h"
#include "engine/lunar_chart/record.h"
#include "engine/calendar/vocabulary.h"
#include "tests/engine/reference_calendar.h"

using namespace Qt::StringLiterals;
using varnel::engine::birth_from_lists;
using varnel::engine::calculation_of;
using varnel::engine::LunarDate;

Q_DECLARE_METATYPE(LunarDate)

namespace {
// Has to be spelled as in the period list, since birth_from_lists refuses a period that the list
// does not offer.
const QString kZi = u"子(23:00--0:59)"_s;

// The day list writes 3 as "03"; a single digit would be refused as no pick.
QString two_digits(int day) { return QString::number(day).rightJustified(2, u'0'); }
}  // namespace

class TestLeapMonths : public QObject {
    Q_OBJECT
private slots:
    void day_pillar_follows_the_gregorian_day_data();
    void day_pillar_follows_the_gregorian_day();
    void leap_day_keeps_the_month_pillar();
    void refused_dates_data();
    void refused_dates();
    void refusal_comes_after_the_list_checks();
    void existing_picks_unchanged();
};

// A birth in a leap month gets the day pillar of its own Gregorian day, which before the leap
// box it could not reach at all.
void TestLeapMonths::day_pillar_follows_the_gregorian_day_data() {
    QTest::addColumn<LunarDate>("date");
    QTest::addColumn<QDate>("gregorian");
    // Leap month 5 of 1922 has 29 days, so it runs from 1922-06-25 and month 6 begins 29 days
    // later, on 1922-07-24, as the last row has it.
    QTest::newRow("1922 leap 5-1") << LunarDate{1922, 5, 1, true} << QDate(1922, 6, 25);
    QTest::newRow("1987 leap 6-1") << LunarDate{1987, 6, 1, true} << QDate(1987, 7, 26);
    QTest::newRow("1987 leap 6-29") << LunarDate{1987, 6, 29, true} << QDate(1987, 8, 23);
    // The ordinary month 6 ends on 07-25 and leap 6-1 is 07-26, so the leap half comes directly
    // after the ordinary one.
    QTest::newRow("1987 6-30, the day before") << LunarDate{1987, 6, 30} << QDate(1987, 7, 25);
    QTest::newRow("1933 leap 5-30") << LunarDate{1933, 5, 30, true} << QDate(1933, 7, 22);
    QTest::newRow("1984 leap 10-15") << LunarDate{1984, 10, 15, true} << QDate(1984, 12, 7);
    QTest::newRow("1922 6-1, after a leap month") << LunarDate{1922, 6, 1} << QDate(1922, 7, 24);
}

void TestLeapMonths::day_pillar_follows_the_gregorian_day() {
    QFETCH(LunarDate, date);
    QFETCH(QDate, gregorian);
    // Checked first, so that a wrong pillar further down points to the chart and not to the
    // conversion.
    QCOMPARE(varnel::engine::gregorian_from_lunar(date), gregorian);
    const auto picked = birth_from_lists(QString::number(date.year), QString::number(date.month),
                                         two_digits(date.day), kZi, date.leap);
    QVERIFY2(picked.ok(), qPrintable(picked.message));
    QCOMPARE(text(varnel::engine::chart_of(picked.birth).day), reference::day_pillar(gregorian));
}

// The leap month has no pillar of its own: it takes its month's, and the record names the
// month as the list does.
void TestLeapMonths::leap_day_keeps_the_month_pillar() {
    // Without the fifth argument the pick is for the ordinary month.
    const auto ordinary_picks = birth_from_lists(u"1987"_s, u"6"_s, u"03"_s, kZi);
    const auto leap_picks = birth_from_lists(u"1987"_s, u"6"_s, u"03"_s, kZi, true);
    QVERIFY(ordinary_picks.ok() && leap_picks.ok());
    const auto ordinary = calculation_of(ordinary_picks.birth);
    const auto leap = calculation_of(leap_picks.birth);
    QCOMPARE(leap.chart.year, ordinary.chart.year);
    QCOMPARE(leap.chart.month, ordinary.chart.month);
    // Month 6 of 1987 has 30 days, so the two births are 30 days apart. That is half of the 60-day
    // cycle, and their day pillars have to differ.
    QVERIFY(leap.chart.day != ordinary.chart.day);
    QCOMPARE(leap.gy1(), u"6"_s);
    QCOMPARE(leap.gr1(), u"03"_s);
    // What the reading's paper says of the birth tells the two apart.
    QCOMPARE(caption(ordinary.birth), u"农历1987年6月3日 子时"_s);
    QCOMPARE(caption(leap.birth), u"农历1987年闰6月3日 子时"_s);
    QCOMPARE(leap.gs1(), u"子"_s);
}

void TestLeapMonths::refused_dates_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<QString>("message");
    // The rows use texts that the lists do offer, so the refusal comes from the calendar: a day
    // past the month's length, or a leap month that the year does not have.
    QTest::newRow("1920-1-30") << u"1920"_s << u"1"_s << u"30"_s << false
                               << u"农历1920年1月只有29天，请重新选择日期！"_s;
    QTest::newRow("2019-10-30") << u"2019"_s << u"10"_s << u"30"_s << false
                                << u"农历2019年10月只有29天，请重新选择日期！"_s;
    QTest::newRow("1922 leap 5-30")
        << u"1922"_s << u"5"_s << u"30"_s << true << u"农历1922年闰5月只有29天，请重新选择日期！"_s;
    QTest::newRow("1987 leap 6-30")
        << u"1987"_s << u"6"_s << u"30"_s << true << u"农历1987年闰6月只有29天，请重新选择日期！"_s;
    QTest::newRow("leap box for 1986-4")
        << u"1986"_s << u"4"_s << u"01"_s << true << u"农历1986年没有闰4月！"_s;
}

void TestLeapMonths::refused_dates() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(bool, leap);
    QFETCH(QString, message);
    QCOMPARE(birth_from_lists(year, month, day, kZi, leap).message, message);
}

void TestLeapMonths::refusal_comes_after_the_list_checks() {
    // 1920-1-30 does not exist either, but the missing period is reported first. In the next check
    // the missing month is named, although the leap flag is set for 1986, a year without a leap
    // month.
    QCOMPARE(birth_from_lists(u"1920"_s, u"1"_s, u"30"_s, QString()).message, u"请选择时间！"_s);
    QCOMPARE(birth_from_lists(u"1986"_s, QString(), u"30"_s, kZi, true).message, u"请选择月份！"_s);
}

// Every pick the lists offer that names a real day gives the chart it gave before the leap box,
// the chart counted by hand from the astronomical calendar, and every other one is refused with
// its month's length.
void TestLeapMonths::existing_picks_unchanged() {
    // Item 5 of the list is 午, the branch that chart_record is given below.
    const QString wu = varnel::engine::period_items().at(5);
    const QList<reference::CalendarYear> calendar = reference::read_calendar();
    int years = 0;
    for (const reference::CalendarYear& year : calendar) {
        if (year.year < varnel::engine::kFirstLunarYear ||
            year.year > varnel::engine::kLastLunarYear)
            continue;
        ++years;
        for (int month = 1; month <= 12; ++month) {
            const int length = year.months.at(month - 1);
            for (int day = 1; day <= 30; ++day) {
                const auto picked = birth_from_lists(QString::number(year.year),
                                                     QString::number(month), two_digits(day), wu);
                // Months have 29 or 30 days and the loop stops at 30, so only day 30 of a 29-day
                // month gets here. The end of the message is enough to compare, as the year and
                // month stand before it.
                if (day > length) {
                    QVERIFY(picked.message.endsWith(u"月只有29天，请重新选择日期！"_s));
                    continue;
                }
                QVERIFY(picked.ok());
                QCOMPARE(calculation_of(picked.birth).gst1(),
                         reference::chart_record(year, month, day, u"午"_s));
            }
        }
    }
    // An empty or short calendar would leave the loop with too little to check; this count makes
    // it fail.
    QCOMPARE(years, varnel::engine::kLastLunarYear - varnel::engine::kFirstLunarYear + 1);
}

QTEST_MAIN(TestLeapMonths)
#include "tst_leap_months.moc"
