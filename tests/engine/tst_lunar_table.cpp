#include <QByteArray>
#include <QTest>

#include "engine/lunar_table.h"
#include "tests/engine/reference_tables.h"

class TestLunarTable : public QObject {
    Q_OBJECT
private slots:
    void rows_are_well_formed();
    void month_fields_add_up_to_year_length();
    void rows_agree_with_printed_table_but_two();
    void day_number_data();
    void day_number();
    void day_number_counts_every_day_once();
    void day_thirty_of_short_month();
};

namespace {
int field(const QByteArray& row, int first, int count) { return row.mid(first, count).toInt(); }

// Day number the long way: whole years, then whole months, then the day, read from the rows.
int counted_day_number(int year, int month, int day) {
    const auto& rows = varnel::engine::lunar_year_table();
    int total = day;
    for (int y = varnel::engine::kFirstLunarYear; y < year; ++y)
        total += field(rows[y - varnel::engine::kFirstLunarYear], 0, 3);
    for (int m = 1; m < month; ++m)
        total += field(rows[year - varnel::engine::kFirstLunarYear], 4 + 2 * (m - 1), 2);
    return total;
}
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
            QVERIFY2(length == 29 || length == 30 || (length >= 58 && length <= 60),
                     text.constData());
            if (length > 30) ++leap_fields;
        }
        const int length = varnel::engine::lunar_year_length(year);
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

void TestLunarTable::rows_agree_with_printed_table_but_two() {
    for (int row = 0; row < varnel::engine::kLunarYears; ++row) {
        const QByteArray stored = varnel::engine::lunar_year_table()[row];
        const QByteArray printed = reference::kLunarRowsAsPrinted[row];
        const int year = varnel::engine::kFirstLunarYear + row;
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
    QTest::newRow("first day") << 1920 << 1 << 1 << 1;
    QTest::newRow("1920-03-17") << 1920 << 3 << 17 << 76;
    QTest::newRow("next year") << 1921 << 1 << 1 << 355;
    QTest::newRow("after a leap month") << 1922 << 6 << 1 << 886;
    QTest::newRow("largest") << 2019 << 12 << 30 << 36499;
    QTest::newRow("1976-06-01") << 1976 << 6 << 1 << counted_day_number(1976, 5, 1) + 29;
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
    int expected = 0;
    for (int year = varnel::engine::kFirstLunarYear; year <= varnel::engine::kLastLunarYear;
         ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int length = varnel::engine::lunar_month_length(year, month);
            for (int day = 1; day <= 30; ++day) {
                const int number = varnel::engine::table_day_number(year, month, day);
                QCOMPARE(number, counted_day_number(year, month, day));
                // Day 30 of a 29-day month is the next month's first day.
                QCOMPARE(number, day <= length ? ++expected : expected + 1);
            }
            // The days of a leap month lie beyond day 30 and cannot be entered.
            if (length > 30) expected += length - 30;
        }
    }
    QCOMPARE(expected, 36499);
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
