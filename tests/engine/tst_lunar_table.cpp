#include <QByteArray>
#include <QDate>
#include <QTest>

#include "engine/calendar/lunar_table.h"
#include "tests/engine/reference_tables.h"

class TestLunarTable : public QObject {
    Q_OBJECT
private slots:
    void rows_are_well_formed();
    void month_fields_add_up_to_year_length();
    void seed_rows_agree_with_printed_table_but_two();
    void day_number_data();
    void day_number();
    void day_number_counts_every_day_once();
    void day_thirty_of_short_month();
};

namespace {
// In a row such as 384=295929302929302930303030 the year length stands at offset 0 and month m at
// 4 + 2 * (m - 1), so month 2 is read at offset 6 and gives 59. Text that is not a number becomes
// 0 without an error.
int field(const QByteArray& row, int first, int count) { return row.mid(first, count).toInt(); }

// The year becomes an index with no range check, so callers must stay between kFirstLunarYear and
// kLastLunarYear.
QByteArray row_of(int year) {
    return varnel::engine::lunar_year_table()[year - varnel::engine::kFirstLunarYear];
}

// Days from lunar 1900-01-01 (day 1) the long way: whole years, then whole months, then the day,
// read from the rows.
int counted_day_number(int year, int month, int day) {
    // Starting from the day makes 1900-01-01 count as 1, which is why the tests add
    // kFirstJulianDay - 1. The day is not held to the month's length: 1920-01-30 gives the same
    // total as 1920-02-01, because month 1 has 29 days.
    int total = day;
    for (int y = varnel::engine::kFirstLunarYear; y < year; ++y) total += field(row_of(y), 0, 3);
    for (int m = 1; m < month; ++m) total += field(row_of(year), 4 + 2 * (m - 1), 2);
    return total;
}

int julian_day(int year, int month, int day) { return int(QDate(year, month, day).toJulianDay()); }
}  // namespace

void TestLunarTable::rows_are_well_formed() {
    for (int row = 0; row < varnel::engine::kLunarYears; ++row) {
        const QByteArray text = varnel::engine::lunar_year_table()[row];
        const int year = varnel::engine::kFirstLunarYear + row;
        QCOMPARE(text.size(), 28);
        QCOMPARE(text.at(3), '=');
        int leap_fields = 0;
        for (int month = 1; month <= 12; ++month) {
            const int length = varnel::engine::lunar_month_length(year, month);
            // A field above 30 is a month together with its leap month, two months of 29 or 30
            // days each, hence 58 to 60.
            QVERIFY2(length == 29 || length == 30 || (length >= 58 && length <= 60),
                     text.constData());
            if (length > 30) ++leap_fields;
        }
        const int length = varnel::engine::lunar_year_length(year);
        // The year length must match the number of months: twelve without a leap field, thirteen
        // with one. A second leap field fails whatever the length.
        QVERIFY2(leap_fields == 0 ? (length >= 353 && length <= 355)
                                  : (leap_fields == 1 && length >= 383 && length <= 385),
                 text.constData());
    }
}

void TestLunarTable::month_fields_add_up_to_year_length() {
    for (int year = varnel::engine::kFirstLunarYear; year <= varnel::engine::kLastLunarYear;
         ++year) {
        int sum = 0;
        for (int month = 1; month <= 12; ++month)
            sum += varnel::engine::lunar_month_length(year, month);
        QCOMPARE(sum, varnel::engine::lunar_year_length(year));
    }
}

// The hundred years the table first held are as they were, row for row.
void TestLunarTable::seed_rows_agree_with_printed_table_but_two() {
    for (int year = 1920; year <= 2019; ++year) {
        const QByteArray stored = row_of(year);
        const QByteArray printed = reference::kLunarRowsAsPrinted[year - 1920];
        if (year == 1928) {
            QCOMPARE(stored, QByteArray("384=295929302929302930303030"));
        } else if (year == 2013) {
            QCOMPARE(stored, QByteArray("355=302930293030293029302930"));
        } else {
            QCOMPARE(stored, printed);
        }
        // Mending a month never moves a year length.
        QCOMPARE(stored.left(3), printed.left(3));
    }
}

void TestLunarTable::day_number_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("number");
    // The Julian day number of the Gregorian day each lunar date falls on.
    QTest::newRow("first day") << 1900 << 1 << 1 << julian_day(1900, 1, 31);
    QTest::newRow("after a leap month of 1900") << 1900 << 9 << 1 << julian_day(1900, 10, 23);
    QTest::newRow("1920-01-01") << 1920 << 1 << 1 << julian_day(1920, 2, 20);
    // Months 1 and 2 of 1920 have 29 and 30 days, so day 17 of month 3 is the 76th day of the
    // year, 75 after the first.
    QTest::newRow("1920-03-17") << 1920 << 3 << 17 << julian_day(1920, 2, 20) + 75;
    QTest::newRow("next year") << 1921 << 1 << 1 << julian_day(1921, 2, 8);
    QTest::newRow("after a leap month") << 1922 << 6 << 1 << julian_day(1922, 7, 24);
    QTest::newRow("2019-12-30") << 2019 << 12 << 30 << julian_day(2020, 1, 24);
    QTest::newRow("2020-01-01") << 2020 << 1 << 1 << julian_day(2020, 1, 25);
    QTest::newRow("largest") << 2100 << 12 << 29 << julian_day(2101, 1, 28);
    // Month 5 of 1976 has 29 days, so month 6 starts 29 days after 1976-05-01, which is itself
    // counted from the rows.
    QTest::newRow("1976-06-01") << 1976 << 6 << 1
                                << varnel::engine::kFirstJulianDay - 1 +
                                       counted_day_number(1976, 5, 1) + 29;
}

void TestLunarTable::day_number() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, number);
    QCOMPARE(varnel::engine::table_day_number(year, month, day), number);
}

void TestLunarTable::day_number_counts_every_day_once() {
    // Walking every real date in order, each is one day after the one before.
    int expected = varnel::engine::kFirstJulianDay - 1;
    for (int year = varnel::engine::kFirstLunarYear; year <= varnel::engine::kLastLunarYear;
         ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int length = varnel::engine::lunar_month_length(year, month);
            for (int day = 1; day <= 30; ++day) {
                const int number = varnel::engine::table_day_number(year, month, day);
                QCOMPARE(number, varnel::engine::kFirstJulianDay - 1 +
                                     counted_day_number(year, month, day));
                // Day 30 of a 29-day month is the next month's first day.
                QCOMPARE(number, day <= length ? ++expected : expected + 1);
            }
            // The days of a leap month lie beyond day 30 and cannot be entered.
            if (length > 30) expected += length - 30;
        }
    }
    QCOMPARE(expected, julian_day(2101, 1, 28));
}

void TestLunarTable::day_thirty_of_short_month() {
    QCOMPARE(varnel::engine::lunar_month_length(1920, 1), 29);
    QCOMPARE(varnel::engine::table_day_number(1920, 1, 30),
             varnel::engine::table_day_number(1920, 2, 1));
    // Day 30 of a 29-day month 12 is the next year's first day.
    QCOMPARE(varnel::engine::lunar_month_length(1924, 12), 29);
    QCOMPARE(varnel::engine::table_day_number(1924, 12, 30),
             varnel::engine::table_day_number(1925, 1, 1));
}

QTEST_MAIN(TestLunarTable)
#include "tst_lunar_table.moc"
