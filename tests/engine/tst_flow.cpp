// The years and months of a reading: the 小运, each luck pillar's ten years, the years before
// the first one, which luck pillar a year falls in, and a year's twelve months by its 节.
#include <QTest>

#include "engine/solar_chart/flow.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

namespace {
// "1988 戊辰 3 丁酉; 1989 …"
template <typename Years>
QString years_text(const Years& years) {
    QStringList parts;
    for (const FlowYear& year : years) {
        parts.append(u"%1 %2 %3 %4"_s.arg(year.year)
                         .arg(text(year.pillar))
                         .arg(year.age)
                         .arg(text(year.xiao_yun)));
    }
    return parts.join(u"; "_s);
}
}  // namespace

class TestFlow : public QObject {
    Q_OBJECT
private slots:
    void xiao_yun_data();
    void xiao_yun();
    void years_of_a_life_data();
    void years_of_a_life();
    void luck_in_force_data();
    void luck_in_force();
    void months_of_a_year();
    void months_at_the_ends_of_the_table();
};

void TestFlow::xiao_yun_data() {
    QTest::addColumn<QString>("hour");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("pillar");
    QTest::newRow("age 1 forward") << u"甲子"_s << 1 << true << u"乙丑"_s;
    QTest::newRow("age 1 backward") << u"甲子"_s << 1 << false << u"癸亥"_s;
    QTest::newRow("forward past 癸亥") << u"癸亥"_s << 1 << true << u"甲子"_s;
    QTest::newRow("age 43 forward") << u"甲子"_s << 43 << true << u"丁未"_s;
    QTest::newRow("age 43 backward") << u"甲子"_s << 43 << false << u"辛巳"_s;
    QTest::newRow("age 60, the whole cycle") << u"甲午"_s << 60 << false << u"甲午"_s;
}

void TestFlow::xiao_yun() {
    QFETCH(QString, hour);
    QFETCH(int, age);
    QFETCH(bool, forward);
    QFETCH(QString, pillar);
    QCOMPARE(text(varnel::engine::xiao_yun(*pillar_of_text(hour), age, forward)), pillar);
}

// Two worked charts with their first luck pillar (the solar-term chart's tests work out both):
// 1986, a man, 甲午 hour, forward from 1988; 1990, a woman, 甲子 hour, backward from 1991. The
// years' pillars count from 甲子 1984; the ages and the 小运 by hand.
void TestFlow::years_of_a_life_data() {
    QTest::addColumn<int>("birth_year");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("first_luck_year");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("first_luck");
    QTest::newRow("1986 forward")
        << 1986 << u"甲午"_s << true << 1988 << u"1986 丙寅 1 乙未; 1987 丁卯 2 丙申"_s
        << u"1988 戊辰 3 丁酉; 1989 己巳 4 戊戌; 1990 庚午 5 己亥; 1991 辛未 6 庚子; "
           "1992 壬申 7 辛丑; 1993 癸酉 8 壬寅; 1994 甲戌 9 癸卯; 1995 乙亥 10 甲辰; "
           "1996 丙子 11 乙巳; 1997 丁丑 12 丙午"_s;
    QTest::newRow("1990 backward")
        << 1990 << u"甲子"_s << false << 1991 << u"1990 庚午 1 癸亥"_s
        << u"1991 辛未 2 壬戌; 1992 壬申 3 辛酉; 1993 癸酉 4 庚申; 1994 甲戌 5 己未; "
           "1995 乙亥 6 戊午; 1996 丙子 7 丁巳; 1997 丁丑 8 丙辰; 1998 戊寅 9 乙卯; "
           "1999 己卯 10 甲寅; 2000 庚辰 11 癸丑"_s;
    // A birth just before a 节: the first luck pillar begins in the year of birth, with no
    // 小运 years before it.
    QTest::newRow("luck from the year of birth")
        << 2000 << u"丙子"_s << true << 2000 << QString()
        << u"2000 庚辰 1 丁丑; 2001 辛巳 2 戊寅; 2002 壬午 3 己卯; 2003 癸未 4 庚辰; "
           "2004 甲申 5 辛巳; 2005 乙酉 6 壬午; 2006 丙戌 7 癸未; 2007 丁亥 8 甲申; "
           "2008 戊子 9 乙酉; 2009 己丑 10 丙戌"_s;
}

void TestFlow::years_of_a_life() {
    QFETCH(int, birth_year);
    QFETCH(QString, hour);
    QFETCH(bool, forward);
    QFETCH(int, first_luck_year);
    QFETCH(QString, before);
    QFETCH(QString, first_luck);
    const FlowBirth birth{birth_year, *pillar_of_text(hour), forward};
    QCOMPARE(years_text(xiao_yun_years(birth, first_luck_year)), before);
    QCOMPARE(years_text(luck_years(birth, first_luck_year)), first_luck);
}

void TestFlow::luck_in_force_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("pillar");  // -1: none
    QTest::newRow("the year before the first") << 1987 << -1;
    QTest::newRow("the first's first year") << 1988 << 0;
    QTest::newRow("the first's last year") << 1997 << 0;
    QTest::newRow("the second's first year") << 1998 << 1;
    QTest::newRow("the tenth's last year") << 2087 << 9;
    QTest::newRow("after the tenth") << 2088 << -1;
}

void TestFlow::luck_in_force() {
    QFETCH(int, year);
    QFETCH(int, pillar);
    const std::array<int, 10> starts = {1988, 1998, 2008, 2018, 2028, 2038, 2048, 2058, 2068, 2078};
    QCOMPARE(varnel::engine::luck_in_force(starts, year).value_or(-1), pillar);
}

// 2026, a 丙 year: months from 庚寅. The moments are the almanac's, to the minute.
void TestFlow::months_of_a_year() {
    const auto months = flow_months(2026);
    QVERIFY(months);
    QStringList found;
    for (const FlowMonth& month : *months)
        found.append(month.jie.name() + u' ' + minute_text(month.jie.at) + u' ' +
                     text(month.pillar));
    QCOMPARE(found, (QStringList{
                        u"立春 2026-02-04 04:02 庚寅"_s,
                        u"惊蛰 2026-03-05 21:59 辛卯"_s,
                        u"清明 2026-04-05 02:40 壬辰"_s,
                        u"立夏 2026-05-05 19:49 癸巳"_s,
                        u"芒种 2026-06-05 23:48 甲午"_s,
                        u"小暑 2026-07-07 09:57 乙未"_s,
                        u"立秋 2026-08-07 19:43 丙申"_s,
                        u"白露 2026-09-07 22:41 丁酉"_s,
                        u"寒露 2026-10-08 14:29 戊戌"_s,
                        u"立冬 2026-11-07 17:52 己亥"_s,
                        u"大雪 2026-12-07 10:52 庚子"_s,
                        u"小寒 2027-01-05 22:10 辛丑"_s,
                    }));
}

// 2100's last month begins at 小寒 of 2101, which the table still holds; a year the table ends
// in has no twelfth month to give.
void TestFlow::months_at_the_ends_of_the_table() {
    const auto months_2100 = flow_months(2100);
    QVERIFY(months_2100);
    QCOMPARE(text(months_2100->front().pillar), u"戊寅"_s);  // 2100 is a 庚申 year
    QCOMPARE(months_2100->back().jie.name(), u"小寒"_s);
    QCOMPARE(months_2100->back().jie.at.date().year(), 2101);
    QCOMPARE(text(months_2100->back().pillar), u"己丑"_s);
    QVERIFY(flow_months(1900));
    QVERIFY(!flow_months(last_solar_term_year()));
    QVERIFY(!flow_months(first_solar_term_year() - 1));
}

QTEST_APPLESS_MAIN(TestFlow)
#include "tst_flow.moc"
