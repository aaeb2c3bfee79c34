/*
 * Checks the four pillars and the animal of a chart, from single rules up to every pick the lists
 * offer. The month and hour rules are held against printed tables, then whole charts against
 * worked examples, and finally all years, months, days and periods against a reference count that
 * does not use the engine's chart. Charts are mostly compared as their gst1 text, which puts year,
 * month, day, hour and animal into one string. Day 30 is asked of every month, including those
 * with 29 days, so the tests also fix what such a pick gives.
 */
#include <QTest>

#include "engine/lunar_chart/chart.h"
#include "engine/calendar/lunar_table.h"
#include "engine/lunar_chart/picks.h"
#include "engine/lunar_chart/record.h"
#include "tests/engine/reference_calendar.h"
#include "tests/engine/reference_tables.h"

using namespace Qt::StringLiterals;

class TestChart : public QObject {
    Q_OBJECT
private slots:
    void month_rule_agrees_with_table();
    void hour_rule_agrees_with_table();
    void month_number_data();
    void month_number();
    void worked_examples_data();
    void worked_examples();
    void year_pillars_data();
    void year_pillars();
    void day_thirty_keeps_month_pillar();
    void whole_range_properties();
    void seed_days_keep_their_pillars();
};

namespace {
using varnel::engine::Chart;
using varnel::engine::text;

// A rule's answer for a stem character and a table key (a month text or a branch character).
using Rule = QString (*)(const QString& stem, const QString& key);

// Both stems of a group give the same entry, so each table cell is checked for two stems.
void check_rule_table(const std::array<reference::rule_row, 12>& table, Rule rule) {
    // Twelve rows, five groups and two stems make 120 comparisons. A failing QCOMPARE returns from
    // this helper only, so anything added after the call in a test slot would still run.
    for (const auto& row : table) {
        for (int group = 0; group < 5; ++group) {
            for (const QChar stem : reference::kStemGroups.at(group)) {
                QCOMPARE(rule(QString(stem), row.key), row.pillar[group]);
            }
        }
    }
}

// The stem is that of the year. Stem and key come from the reference tables and must be ones the
// engine knows, as the result of stem_of_text is dereferenced directly.
QString month_rule(const QString& stem, const QString& month) {
    return text(varnel::engine::month_pillar(*varnel::engine::stem_of_text(stem), month.toInt()));
}

// The stem here is that of the day, and the key is the branch character of the period.
QString hour_rule(const QString& stem, const QString& branch) {
    return text(varnel::engine::hour_pillar(*varnel::engine::stem_of_text(stem),
                                            *varnel::engine::branch_of_text(branch)));
}

// The chart of a day and a period's branch character.
Chart chart(int year, int month, int day, const QString& branch) {
    // Always the ordinary month, never the leap one. The day is passed on as it is, so day 30 of a
    // 29-day month reaches chart_of.
    return varnel::engine::chart_of(
        {{year, month, day, false}, *varnel::engine::branch_of_text(branch)});
}

// The birth is left empty because the text of the pillars and the animal comes from the chart.
QString gst1(const Chart& c) { return varnel::engine::CalculationRecord{{}, c}.gst1(); }
}  // namespace

void TestChart::month_rule_agrees_with_table() {
    check_rule_table(reference::kMonthTable, month_rule);
}

void TestChart::hour_rule_agrees_with_table() {
    check_rule_table(reference::kHourTable, hour_rule);
}

// Only the exact spellings of the month list count. QString::toInt would read 01 and +1 as 1, but
// month_number must answer 0, its sign for "no month".
void TestChart::month_number_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("1") << u"1"_s << 1;
    QTest::newRow("12") << u"12"_s << 12;
    QTest::newRow("leading zero") << u"01"_s << 0;
    QTest::newRow("sign") << u"+1"_s << 0;
    QTest::newRow("blank") << u"1 "_s << 0;
    QTest::newRow("0") << u"0"_s << 0;
    QTest::newRow("13") << u"13"_s << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestChart::month_number() {
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(varnel::engine::month_number(text), number);
}

void TestChart::worked_examples_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("record");
    QTest::newRow("1920-01-01 子") << 1920 << 1 << 1 << u"子"_s << u"庚申戊寅戊申壬子猴"_s;
    QTest::newRow("1921-01-01 丑") << 1921 << 1 << 1 << u"丑"_s << u"辛酉庚寅壬寅辛丑鸡"_s;
    QTest::newRow("1920-03-17 寅") << 1920 << 3 << 17 << u"寅"_s << u"庚申庚辰癸亥甲寅猴"_s;
    QTest::newRow("1983-05-05 午") << 1983 << 5 << 5 << u"午"_s << u"癸亥戊午甲戌庚午猪"_s;
    QTest::newRow("2000-01-01 子") << 2000 << 1 << 1 << u"子"_s << u"庚辰戊寅癸巳壬子龙"_s;
    QTest::newRow("1949-08-15 午") << 1949 << 8 << 15 << u"午"_s << u"己丑癸酉己巳庚午牛"_s;
    QTest::newRow("2019-12-30 亥") << 2019 << 12 << 30 << u"亥"_s << u"己亥丁丑丙寅己亥猪"_s;
    QTest::newRow("1900-01-01 子") << 1900 << 1 << 1 << u"子"_s << u"庚子戊寅甲辰甲子鼠"_s;
    QTest::newRow("1919-12-30 午") << 1919 << 12 << 30 << u"午"_s << u"己未丁丑丁未丙午羊"_s;
    QTest::newRow("2020-01-01 子") << 2020 << 1 << 1 << u"子"_s << u"庚子戊寅丁卯庚子鼠"_s;
    // Year and day share the pillar 甲辰 here, while month and hour differ: the month 丙寅 follows
    // from the year's stem and the hour 庚午 from the day's.
    QTest::newRow("2024-01-01 午, a 甲辰 day")
        << 2024 << 1 << 1 << u"午"_s << u"甲辰丙寅甲辰庚午龙"_s;
    QTest::newRow("2100-12-29 亥") << 2100 << 12 << 29 << u"亥"_s << u"庚申己丑乙亥丁亥猴"_s;
}

void TestChart::worked_examples() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, branch);
    QFETCH(QString, record);
    QCOMPARE(gst1(chart(year, month, day, branch)), record);
}

// The pillars repeat every 60 years, so 1923 closes a cycle with 癸亥 and 1924 opens the next with
// 甲子. 1920 and 1983 lie on either side of that turn, and 1900 and 2100 are the ends of the table.
void TestChart::year_pillars_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("pillar");
    QTest::addColumn<QString>("animal");
    QTest::newRow("1920") << 1920 << u"庚申"_s << u"猴"_s;
    QTest::newRow("1923, end of a cycle") << 1923 << u"癸亥"_s << u"猪"_s;
    QTest::newRow("1924, start of a cycle") << 1924 << u"甲子"_s << u"鼠"_s;
    QTest::newRow("1983") << 1983 << u"癸亥"_s << u"猪"_s;
    QTest::newRow("1900") << 1900 << u"庚子"_s << u"鼠"_s;
    QTest::newRow("2100") << 2100 << u"庚申"_s << u"猴"_s;
}

void TestChart::year_pillars() {
    QFETCH(int, year);
    QFETCH(QString, pillar);
    QFETCH(QString, animal);
    // The year pillar and animal hold for every date of the year.
    for (const auto& [month, day] : {std::pair{1, 1}, std::pair{7, 15}, std::pair{12, 30}}) {
        // The year changes with lunar month 1, day 1 and at no other point, so the first and last
        // picks of the year must agree.
        const Chart c = chart(year, month, day, u"子"_s);
        QCOMPARE(text(c.year), pillar);
        QCOMPARE(varnel::engine::animal_text(varnel::engine::animal(c)), animal);
    }
}

// Month 1 of 1920 has 29 days, so its day 30 is counted on to the same day as day 1 of month 2.
// Position 45 plus 29 is 74, which folds to 14, 丁丑, for both. The month pillar goes by the month
// picked, so it stays 戊寅 and does not become 己卯.
void TestChart::day_thirty_keeps_month_pillar() {
    const Chart thirtieth = chart(1920, 1, 30, u"午"_s);
    const Chart first = chart(1920, 2, 1, u"午"_s);
    QCOMPARE(thirtieth.day, first.day);
    QCOMPARE(thirtieth.hour, first.hour);
    QCOMPARE(text(thirtieth.month), u"戊寅"_s);
    QCOMPARE(text(first.month), u"己卯"_s);
}

// Every pick the lists offer, against the chart counted by hand from the astronomical calendar:
// the year from a 甲子 year, the day from a 甲子 day, month and hour from the printed tables.
void TestChart::whole_range_properties() {
    const QList<reference::CalendarYear> calendar = reference::read_calendar();
    QVERIFY(!calendar.isEmpty());
    int years = 0;
    for (const reference::CalendarYear& year : calendar) {
        // Calendar years the engine's table does not hold are passed over; the count at the end
        // makes sure that no table year was passed over with them.
        if (year.year < varnel::engine::kFirstLunarYear ||
            year.year > varnel::engine::kLastLunarYear)
            continue;
        ++years;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 30; ++day) {
                for (const QChar branch : reference::kBranches) {
                    const QString record = gst1(chart(year.year, month, day, QString(branch)));
                    const QString expected =
                        reference::chart_record(year, month, day, QString(branch));
                    // The message is put together only on a mismatch, as the loop runs through
                    // several hundred thousand charts.
                    if (record != expected)
                        QFAIL(qPrintable(u"%1-%2-%3 %4: %5, not %6"_s.arg(year.year)
                                             .arg(month)
                                             .arg(day)
                                             .arg(branch)
                                             .arg(record, expected)));
                }
            }
        }
    }
    QCOMPARE(years, varnel::engine::kLastLunarYear - varnel::engine::kFirstLunarYear + 1);
}

// The years the table first held counted their days from lunar 1920-01-01, a 戊申 day (position
// 45); every pick of their lists, day 30 of a 29-day month included, keeps that count's pillar.
void TestChart::seed_days_keep_their_pillars() {
    // Reads the rows of the table directly, so the expected count does not pass through the
    // engine's own day conversion.
    const auto& rows = varnel::engine::lunar_year_table();
    int year_start = 0;  // days before the year's first, counted from lunar 1920-01-01
    for (int year = 1920; year <= 2019; ++year) {
        const QByteArray row = rows[year - varnel::engine::kFirstLunarYear];
        int month_start = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 30; ++day) {
                // Starts at 1 for lunar 1920-01-01. Adding 43 gives index 44 in kCycle, which
                // counts from 0, and that is 戊申, position 45. Day 30 of month 1 and day 1 of month
                // 2 both have count 30, hence the same pillar.
                const int count = year_start + month_start + day;
                const QString pillar = text(chart(year, month, day, u"子"_s).day);
                if (pillar != reference::kCycle.at(reference::fold60(count + 43)))
                    QFAIL(qPrintable(u"%1-%2-%3: %4"_s.arg(year).arg(month).arg(day).arg(pillar)));
            }
            // Each month has two digits, starting at index 4. In a leap year the field holds both
            // halves, so the next month starts after the leap month.
            month_start += row.mid(4 + 2 * (month - 1), 2).toInt();
        }
        // The first three digits of a row are the days of the whole year.
        year_start += row.left(3).toInt();
    }
    // The days from 1920-02-20 to 2020-01-25, the first days of lunar 1920 and 2020. A wrong year
    // length in the rows would show here, even in the last year, whose length no later pillar
    // depends on.
    QCOMPARE(year_start, 36499);
}

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
