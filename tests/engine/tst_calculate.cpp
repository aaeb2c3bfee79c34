/*
 * Checks the way from four list texts to a finished chart: birth_from_lists turns the year, month,
 * day and period texts into a birth or a refusal, and calculation_of turns the birth into a record
 * that is compared with known answers. The refusal rows fix which message wins when several picks
 * are absent. The rows that succeed also go back, so the texts rebuilt from a birth must equal the
 * ones it was picked with. Qt Test calls the slot ending in _data to fill the table for the slot
 * it is named after.
 */
#include <QTest>

#include "engine/lunar_chart/picks.h"
#include "engine/lunar_chart/record.h"
#include "engine/calendar/vocabulary.h"

using namespace Qt::StringLiterals;
using varnel::engine::birth_from_lists;
using varnel::engine::Branch;
using varnel::engine::LunarBirth;

class TestCalculate : public QObject {
    Q_OBJECT
private slots:
    void refuses_first_missing_list_data();
    void refuses_first_missing_list();
    void first_day_of_1920();
    void trims_list_texts();
    void agrees_with_chart_data();
    void agrees_with_chart();
};

// The picks are judged in the order year, month, day, period, and the first one that is not valid
// chooses the message. With all four empty the year is asked for; with only the month empty the
// month is, although day and period are there.
void TestCalculate::refuses_first_missing_list_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("message");
    // The period list starts with 丑 and ends with 子, so this is the 子 item. A valid period makes
    // sure a row is refused for the pick under test.
    const QString zi = varnel::engine::period_items().last();
    QTest::newRow("nothing picked")
        << QString() << QString() << QString() << QString() << u"请选择年份！"_s;
    QTest::newRow("only the year")
        << u"1920"_s << QString() << QString() << QString() << u"请选择月份！"_s;
    QTest::newRow("no month, the rest picked")
        << u"1920"_s << QString() << u"01"_s << zi << u"请选择月份！"_s;
    QTest::newRow("no day") << u"1920"_s << u"1"_s << QString() << zi << u"请选择日期！"_s;
    QTest::newRow("no period") << u"1920"_s << u"1"_s << u"01"_s << QString() << u"请选择时间！"_s;
    QTest::newRow("no year, the rest picked")
        << QString() << u"1"_s << u"01"_s << zi << u"请选择年份！"_s;
    // A text the list does not offer counts as no pick.
    QTest::newRow("year before the table")
        << u"1899"_s << u"1"_s << u"01"_s << zi << u"请选择年份！"_s;
    QTest::newRow("year after the table")
        << u"2101"_s << u"1"_s << u"01"_s << zi << u"请选择年份！"_s;
    QTest::newRow("blanks only") << u"  "_s << u"1"_s << u"01"_s << zi << u"请选择年份！"_s;
    // Months are listed without a leading zero and days with two digits, so 01 is no month and 1
    // is no day.
    QTest::newRow("month with a zero")
        << u"1920"_s << u"01"_s << u"01"_s << zi << u"请选择月份！"_s;
    QTest::newRow("day with one digit") << u"1920"_s << u"1"_s << u"1"_s << zi << u"请选择日期！"_s;
    QTest::newRow("day 31") << u"1920"_s << u"1"_s << u"31"_s << zi << u"请选择日期！"_s;
    // 甲 is a stem, and the periods are listed by branch.
    QTest::newRow("period of a stem")
        << u"1920"_s << u"1"_s << u"01"_s << u"甲"_s << u"请选择时间！"_s;
}

void TestCalculate::refuses_first_missing_list() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, period);
    QFETCH(QString, message);
    const varnel::engine::PickedBirth picked = birth_from_lists(year, month, day, period);
    QVERIFY(!picked.ok());
    QCOMPARE(picked.message, message);
}

// A 庚 year opens with the month 戊寅 and a 戊 day opens with the period 壬子, which gives the second
// and fourth pillars from the first and third.
void TestCalculate::first_day_of_1920() {
    const varnel::engine::PickedBirth picked =
        birth_from_lists(u"1920"_s, u"1"_s, u"01"_s, u"子(23:00--0:59)"_s);
    QVERIFY(picked.ok());
    const auto record = varnel::engine::calculation_of(picked.birth);
    QCOMPARE(varnel::engine::result_line(record.chart), u"庚申  戊寅  戊申  壬子  猴"_s);
    QCOMPARE(record.gy1(), u"1"_s);
    QCOMPARE(record.gr1(), u"01"_s);
    // Only the branch character is kept; the hours in brackets belong to the list item.
    QCOMPARE(record.gs1(), u"子"_s);
    QCOMPARE(record.gst1(), u"庚申戊寅戊申壬子猴"_s);
    QCOMPARE(caption(record.birth), u"农历1920年1月1日 子时"_s);
}

// Blanks around a text are dropped before it is looked up, so " 8" is month 8, while a text of
// nothing but blanks is no pick.
void TestCalculate::trims_list_texts() {
    const varnel::engine::PickedBirth picked =
        birth_from_lists(u" 1949 "_s, u" 8"_s, u"15  "_s, u" 午(11:00--12:59) "_s);
    QVERIFY(picked.ok());
    // The extra parentheses keep the preprocessor from splitting the braces into several macro
    // arguments at their commas.
    QCOMPARE(picked.birth, (LunarBirth{{1949, 8, 15, false}, Branch::Wu}));
    const auto record = varnel::engine::calculation_of(picked.birth);
    QCOMPARE(record.gy1(), u"8"_s);
    QCOMPARE(record.gr1(), u"15"_s);
    QCOMPARE(record.gs1(), u"午"_s);
    QCOMPARE(record.gst1(), u"己丑癸酉己巳庚午牛"_s);
    QCOMPARE(caption(record.birth), u"农历1949年8月15日 午时"_s);
}

// The item column is an index into the period list: 0 is 丑, 5 is 午, 10 is 亥 and 11 is 子.
void TestCalculate::agrees_with_chart_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("gst1");
    QTest::newRow("1921-01-01 丑") << 1921 << 1 << 1 << 0 << u"辛酉庚寅壬寅辛丑鸡"_s;
    QTest::newRow("1983-05-05 午") << 1983 << 5 << 5 << 5 << u"癸亥戊午甲戌庚午猪"_s;
    QTest::newRow("2019-12-30 亥") << 2019 << 12 << 30 << 10 << u"己亥丁丑丙寅己亥猪"_s;
    QTest::newRow("1928-02-30 子") << 1928 << 2 << 30 << 11 << u"戊辰乙卯庚申丙子龙"_s;
}

void TestCalculate::agrees_with_chart() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, item);
    QFETCH(QString, gst1);
    const QString period = varnel::engine::period_items().at(item);
    // The day list writes 5 as 05; without the padding the row for 1983-05-05 would be refused.
    const QString day_text = QString::number(day).rightJustified(2, u'0');
    const varnel::engine::PickedBirth picked =
        birth_from_lists(QString::number(year), QString::number(month), day_text, period);
    QVERIFY(picked.ok());
    QCOMPARE(picked.birth, (LunarBirth{{year, month, day, false},
                                       *varnel::engine::branch_of_text(period.left(1))}));
    // The list texts of the birth are the texts it was picked with.
    QCOMPARE(year_text(picked.birth), QString::number(year));
    QCOMPARE(month_text(picked.birth), QString::number(month));
    // Qualified, unlike its neighbours, because the local variable day_text hides the function
    // from argument-dependent lookup.
    QCOMPARE(varnel::engine::day_text(picked.birth), day_text);
    QCOMPARE(period_item(picked.birth), period);
    const auto record = varnel::engine::calculation_of(picked.birth);
    // Nine characters, two for each pillar and one for the animal, so the slices at 0, 2, 4 and 6
    // below cut 辛酉庚寅壬寅辛丑鸡 into 辛酉, 庚寅, 壬寅, 辛丑 and 鸡.
    QCOMPARE(record.gst1(), gst1);
    // The result field: the four pillars and the animal, two blanks apart.
    QCOMPARE(varnel::engine::result_line(record.chart),
             u"%1  %2  %3  %4  %5"_s.arg(gst1.mid(0, 2), gst1.mid(2, 2), gst1.mid(4, 2),
                                         gst1.mid(6, 2), gst1.right(1)));
    QCOMPARE(record.gy1(), QString::number(month));
    QCOMPARE(record.gr1(), day_text);
    QCOMPARE(record.gs1(), period.left(1));
}

// The Q_OBJECT class is declared in a source file and not in a header, so its moc output has to be
// included here, after the class.
QTEST_MAIN(TestCalculate)
#include "tst_calculate.moc"
