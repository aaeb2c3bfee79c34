/*
 * Holds the engine's lunar year table against an astronomical calendar for lunar 1900 to 2100,
 * once as text and once day by day. The text check writes each table year in the format of the
 * calendar file and compares the lines; the walk moves a Gregorian and a lunar date forward
 * together and converts both ways. The tests driven by rows then fix the edges: the ends of the
 * range, the leap months, the messages for dates that do not exist and the written form of a date.
 */
#include <QFile>
#include <QTest>

#include "engine/calendar/calendar.h"
#include "engine/lunar_chart/chart.h"
#include "engine/calendar/lunar_table.h"
#include "tests/engine/reference_calendar.h"

using namespace Qt::StringLiterals;
using varnel::engine::LunarDate;

// Lets LunarDate be a column of the test tables, carried by addColumn and QFETCH. The macro
// specialises a Qt template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(LunarDate)

namespace {
using reference::CalendarYear;
using reference::read_calendar;

// The calendar's year lines as they stand in the file, without their line ends.
QList<QByteArray> calendar_lines() {
    // A file that cannot be found or opened gives an empty list, which table_is_the_calendar_file
    // rejects before it compares anything.
    QFile file(QFINDTESTDATA("data/lunar_years.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // The last line may have no line end, so only a real one is cut. The file is opened
        // without the Text flag, so a carriage return would stay in the line and make it differ
        // from the table's.
        if (line.endsWith('\n')) line.chop(1);
        // Only lines starting with # are left out. An empty line is kept and later fails the year
        // check, as its year reads as 0.
        if (!line.startsWith('#')) lines.append(line);
    }
    return lines;
}

// One year of the engine's table written as the calendar file writes it.
QByteArray line_of_table(int year) {
    using namespace varnel::engine;
    const QDate first = QDate::fromJulianDay(lunar_day_number(LunarDate{year, 1, 1}));
    // The twelve lengths are those of the ordinary months; the days of a leap month appear only in
    // the last field.
    QByteArrayList lengths;
    for (int month = 1; month <= 12; ++month)
        lengths.append(QByteArray::number(lunar_month_days(year, month, false)));
    QByteArrayList fields{QByteArray::number(year), first.toString(Qt::ISODate).toLatin1(),
                          lengths.join(',')};
    // The line for 1922 ends in 5, 29 and 29: the month the leap month follows, the days of the
    // ordinary month and the days of the leap month. The ordinary length therefore stands in the
    // line twice.
    if (const int leap = leap_month(year); leap != 0) {
        fields << QByteArray::number(leap)
               << QByteArray::number(lunar_month_days(year, leap, false))
               << QByteArray::number(lunar_month_days(year, leap, true));
    } else {
        // A year without a leap month still has all six fields, the last three as dashes, so the
        // lines of both kinds compare as whole texts.
        fields << "-"
               << "-"
               << "-";
    }
    return fields.join('\t');
}

// Month and day get no leading zeros, so the first day is 1900-1-1, and a leap month is marked, as
// in 1987-leap 6-3. No date gives "none", which lets the rows expect it like any other text.
QByteArray text_of(const std::optional<LunarDate>& date) {
    if (!date) return "none";
    return QByteArray::number(date->year) + '-' + (date->leap ? "leap " : "") +
           QByteArray::number(date->month) + '-' + QByteArray::number(date->day);
}
}  // namespace

class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    void leap_halves_fill_their_fields();
    void table_is_the_calendar_file();
    void every_day_as_the_calendar_has_it();
    void ends_of_the_range_data();
    void ends_of_the_range();
    void leap_month_of_year_data();
    void leap_month_of_year();
    void problems_data();
    void problems();
    void date_text_data();
    void date_text();
};

// The halves typed in beside the year table must add up to the field that holds them both.
void TestCalendar::leap_halves_fill_their_fields() {
    // Below every lunar year, so the first entry passes. From then on the years must rise, which
    // also rules out a year entered twice.
    int previous = 0;
    for (const auto& halves : varnel::engine::leap_halves()) {
        QVERIFY(halves.year > previous);
        previous = halves.year;
        // In 1922 both halves of month 5 have 29 days, so the year table must hold 58 for that
        // month.
        QCOMPARE(halves.ordinary_days + halves.leap_days,
                 varnel::engine::lunar_month_length(halves.year, halves.month));
    }
    // No month is longer than 30 days, so a field above 30 holds an ordinary month and its leap
    // month together. Each comparison adds 0 or 1, and the total must be the number of leap years
    // the engine states.
    int fields_with_leap = 0;
    for (int year = varnel::engine::kFirstLunarYear; year <= varnel::engine::kLastLunarYear;
         ++year) {
        for (int month = 1; month <= 12; ++month)
            fields_with_leap += varnel::engine::lunar_month_length(year, month) > 30;
    }
    QCOMPARE(fields_with_leap, varnel::engine::kLeapYears);
}

// Every year line of the calendar file is the table's year written out, and every year of the
// table has its line there, in the same order.
void TestCalendar::table_is_the_calendar_file() {
    const QList<QByteArray> lines = calendar_lines();
    QVERIFY(!lines.isEmpty());
    for (const QByteArray& line : lines) {
        // A year that cannot be read becomes 0 and fails the range check, which must come before
        // line_of_table because that looks the year up in the table.
        const int year = line.left(line.indexOf('\t')).toInt();
        QVERIFY2(year >= varnel::engine::kFirstLunarYear && year <= varnel::engine::kLastLunarYear,
                 line.constData());
        QCOMPARE(line_of_table(year), line);
    }
    // The loop above would accept a calendar that skips, repeats or reorders years; comparing the
    // whole lists does not.
    QList<QByteArray> table;
    for (int year = varnel::engine::kFirstLunarYear; year <= varnel::engine::kLastLunarYear; ++year)
        table.append(line_of_table(year));
    QCOMPARE(table, lines);
}

// Walks the astronomical calendar day by day: every day of every month, leap months included,
// must convert to its lunar date and back, every month must be as long as it says, and every
// day's pillar is the one its Gregorian day has.
void TestCalendar::every_day_as_the_calendar_has_it() {
    const QList<CalendarYear> years = read_calendar();
    QCOMPARE(years.size(), 201);
    QCOMPARE(years.first().year, 1900);
    // Runs through the whole walk without being set again, so a single wrong month length shifts
    // every later day and shows at the next year's first_day.
    QDate day = years.first().first_day;
    QCOMPARE(varnel::engine::first_gregorian_day(), day);
    int checked = 0;
    for (const CalendarYear& year : years) {
        QCOMPARE(day, year.first_day);
        for (int month = 1; month <= 12; ++month) {
            // The ordinary month comes first because the leap month follows it. The other order
            // would give the days of both halves the wrong lunar dates.
            for (const bool leap : {false, true}) {
                // A leap month the year does not have counts as 0 days, so lunar_month_days must
                // answer 0 for it and the day loop is skipped.
                const int length = leap ? (month == year.leap_month ? year.leap_days : 0)
                                        : year.months.at(month - 1);
                QCOMPARE(varnel::engine::lunar_month_days(year.year, month, leap), length);
                for (int d = 1; d <= length; ++d, day = day.addDays(1), ++checked) {
                    const LunarDate lunar{year.year, month, d, leap};
                    // An empty result is unequal to any lunar date, so a day the engine cannot
                    // convert fails here too.
                    const auto found = varnel::engine::lunar_from_gregorian(day);
                    QVERIFY2(found == lunar, qPrintable(day.toString(Qt::ISODate) + u" gives "_s +
                                                        QString::fromLatin1(text_of(found))));
                    QCOMPARE(varnel::engine::gregorian_from_lunar(lunar), day);
                    const QString pillar =
                        text(varnel::engine::chart_of({lunar, varnel::engine::Branch::Zi}).day);
                    if (pillar != reference::day_pillar(day))
                        QFAIL(qPrintable(day.toString(Qt::ISODate) + u" has "_s + pillar));
                }
            }
        }
    }
    // The days from 1900-01-31 to 2101-01-28, both included. The walk stops one day past the last,
    // which is why day ends on 2101-01-29.
    QCOMPARE(checked, 73412);
    QCOMPARE(varnel::engine::last_gregorian_day(), QDate(2101, 1, 28));
    QCOMPARE(day, QDate(2101, 1, 29));
}

// Each end of the range is tried from both sides: 2101-01-28 is still lunar 2100-12-29, and the
// day after has no lunar date. An invalid QDate is answered in the same way as a date out of
// range.
void TestCalendar::ends_of_the_range_data() {
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<QByteArray>("lunar");
    QTest::newRow("day before the first") << QDate(1900, 1, 30) << QByteArray("none");
    QTest::newRow("first day") << QDate(1900, 1, 31) << QByteArray("1900-1-1");
    QTest::newRow("last day") << QDate(2101, 1, 28) << QByteArray("2100-12-29");
    QTest::newRow("lunar 2101-01-01") << QDate(2101, 1, 29) << QByteArray("none");
    QTest::newRow("far before") << QDate(1800, 1, 1) << QByteArray("none");
    QTest::newRow("far after") << QDate(2200, 1, 1) << QByteArray("none");
    QTest::newRow("invalid") << QDate() << QByteArray("none");
    // Where the table used to end.
    QTest::newRow("lunar 1919-12-30") << QDate(1920, 2, 19) << QByteArray("1919-12-30");
    QTest::newRow("lunar 1920-01-01") << QDate(1920, 2, 20) << QByteArray("1920-1-1");
    QTest::newRow("lunar 2019-12-30") << QDate(2020, 1, 24) << QByteArray("2019-12-30");
    QTest::newRow("lunar 2020-01-01") << QDate(2020, 1, 25) << QByteArray("2020-1-1");
}

void TestCalendar::ends_of_the_range() {
    QFETCH(QDate, gregorian);
    QFETCH(QByteArray, lunar);
    QCOMPARE(text_of(varnel::engine::lunar_from_gregorian(gregorian)), lunar);
}

// The leap box is enabled exactly for the month that a year's leap month follows.
void TestCalendar::leap_month_of_year_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::newRow("1922: after month 5") << 1922 << 5;
    QTest::newRow("1984: after month 10") << 1984 << 10;
    QTest::newRow("1987: after month 6") << 1987 << 6;
    QTest::newRow("1986: none") << 1986 << 0;
    QTest::newRow("2019: none") << 2019 << 0;
    QTest::newRow("1900: after month 8") << 1900 << 8;
    QTest::newRow("1919: after month 7") << 1919 << 7;
    QTest::newRow("2020: after month 4") << 2020 << 4;
    QTest::newRow("2023: after month 2") << 2023 << 2;
    QTest::newRow("2025: after month 6") << 2025 << 6;
    QTest::newRow("2033: after month 11") << 2033 << 11;
    QTest::newRow("2100: none") << 2100 << 0;
    // Years outside the table also give 0, so the answer alone does not tell them from a year
    // without a leap month.
    QTest::newRow("1899: outside") << 1899 << 0;
    QTest::newRow("2101: outside") << 2101 << 0;
}

void TestCalendar::leap_month_of_year() {
    QFETCH(int, year);
    QFETCH(int, month);
    QCOMPARE(varnel::engine::leap_month(year), month);
}

// An empty problem means the date exists. The rows that leave out the fourth value mean the
// ordinary month, not the leap one.
void TestCalendar::problems_data() {
    QTest::addColumn<LunarDate>("date");
    QTest::addColumn<QString>("problem");
    QTest::newRow("day 30 of a 29-day month")
        << LunarDate{1920, 1, 30} << u"农历1920年1月只有29天，请重新选择日期！"_s;
    QTest::newRow("day 29 of a 29-day month") << LunarDate{1920, 1, 29} << QString();
    QTest::newRow("ordinary half of 29 days")
        << LunarDate{1922, 5, 30} << u"农历1922年5月只有29天，请重新选择日期！"_s;
    QTest::newRow("leap half of 29 days")
        << LunarDate{1922, 5, 30, true} << u"农历1922年闰5月只有29天，请重新选择日期！"_s;
    QTest::newRow("leap half of 30 days") << LunarDate{1925, 4, 30, true} << QString();
    QTest::newRow("ordinary half of 30 days") << LunarDate{1928, 2, 30} << QString();
    QTest::newRow("no leap month that year")
        << LunarDate{1986, 4, 1, true} << u"农历1986年没有闰4月！"_s;
    QTest::newRow("leap month after another month")
        << LunarDate{1987, 5, 1, true} << u"农历1987年没有闰5月！"_s;
    QTest::newRow("last day of the old table") << LunarDate{2019, 12, 30} << QString();
    // A day too high gets the message with the month's own length, even past 30; only a day below
    // 1, as in the next row, gets the one about the range 1 to 30.
    QTest::newRow("day 31") << LunarDate{1920, 3, 31}
                            << u"农历1920年3月只有29天，请重新选择日期！"_s;
    QTest::newRow("day 0") << LunarDate{1920, 3, 0} << u"农历日期须在1至30之间！"_s;
    QTest::newRow("month 13") << LunarDate{1920, 13, 1} << u"农历月份须在1至12之间！"_s;
    QTest::newRow("first day of the table") << LunarDate{1900, 1, 1} << QString();
    QTest::newRow("last day, day 29 of a 29-day month") << LunarDate{2100, 12, 29} << QString();
    QTest::newRow("day 30 of the last month")
        << LunarDate{2100, 12, 30} << u"农历2100年12月只有29天，请重新选择日期！"_s;
    QTest::newRow("year 2020") << LunarDate{2020, 1, 1} << QString();
    QTest::newRow("leap half of 2033")
        << LunarDate{2033, 11, 30, true} << u"农历2033年闰11月只有29天，请重新选择日期！"_s;
    QTest::newRow("year 1899") << LunarDate{1899, 12, 1} << u"农历年份须在1900至2100之间！"_s;
    QTest::newRow("year 2101") << LunarDate{2101, 1, 1} << u"农历年份须在1900至2100之间！"_s;
}

void TestCalendar::problems() {
    QFETCH(LunarDate, date);
    QFETCH(QString, problem);
    QCOMPARE(varnel::engine::lunar_date_problem(date), problem);
    // The two functions must agree: a date converts to a valid Gregorian day exactly when no
    // problem is reported.
    QCOMPARE(varnel::engine::gregorian_from_lunar(date).isValid(), problem.isEmpty());
}

// Numbers are written without leading zeros, and 闰 stands directly before the month number.
void TestCalendar::date_text_data() {
    QTest::addColumn<LunarDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("ordinary") << LunarDate{1986, 4, 24} << u"农历1986年4月24日"_s;
    QTest::newRow("leap") << LunarDate{1987, 6, 3, true} << u"农历1987年闰6月3日"_s;
    QTest::newRow("month 12") << LunarDate{2019, 12, 30} << u"农历2019年12月30日"_s;
}

void TestCalendar::date_text() {
    QFETCH(LunarDate, date);
    QFETCH(QString, text);
    QCOMPARE(varnel::engine::lunar_date_text(date), text);
}

QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
