// The relations among the four pillars, and between them and a year with its luck pillar. Every
// expected list was worked out by hand from the tables of the kinds: 1986 is the README's chart,
// the others were put together so that each kind, a complete frame with a repeated branch, two
// of a frame with and without the middle branch, and a frame completed by the year appear.
#include <QTest>

#include "engine/solar_chart/relations.h"
#include "tests/engine/four_pillars.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

namespace {
// "半合 month,hour 子辰 水; 破 month,day 子酉"
QString relations_text(const QList<Relation>& relations) {
    QStringList entries;
    for (const Relation& relation : relations) {
        QStringList places;
        for (RelationPlace place : relation.places) places.append(key(place));
        QString entry = text(relation.kind) + u' ' + places.join(u',') + u' ' + relation.characters;
        if (relation.element) entry += u' ' + text(*relation.element);
        entries.append(entry);
    }
    return entries.join(u"; "_s);
}
}  // namespace

class TestRelations : public QObject {
    Q_OBJECT
private slots:
    void among_the_pillars_data();
    void among_the_pillars();
    void with_a_year_data();
    void with_a_year();
    void texts();
};

void TestRelations::among_the_pillars_data() {
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("relations");
    QTest::newRow("1986, README's chart")
        << u"丙寅 癸巳 丙子 甲午"_s
        << u"六冲 day,hour 子午; 半合 year,hour 寅午 火; 相刑 year,month 寅巳; "
           "六害 year,month 寅巳"_s;
    // 子辰 and 巳酉 are halves with their middle branch; no 申 or 丑 to complete them.
    QTest::newRow("two halves")
        << u"癸巳 甲子 丁酉 甲辰"_s
        << u"相冲 year,day 癸丁; 六合 day,hour 酉辰; 半合 month,hour 子辰 水; "
           "半合 year,day 巳酉 金; 破 month,day 子酉"_s;
    // A whole 申子辰 leaves no 半合; 寅申 is both a clash and a punishment of two.
    QTest::newRow("三合 whole")
        << u"甲子 丙寅 庚辰 甲申"_s
        << u"相冲 year,day,hour 甲庚甲; 六冲 month,hour 寅申; 三合 year,day,hour 子辰申 水; "
           "相刑 month,hour 寅申"_s;
    QTest::newRow("三合 with a branch twice")
        << u"壬申 壬子 甲子 戊辰"_s << u"三合 year,month,day,hour 申子子辰 水"_s;
    // 丑戌未 whole: none of its pairs again as 相刑, but 戌未 is still a break.
    QTest::newRow("三刑 丑未戌")
        << u"己丑 甲戌 乙未 戊寅"_s
        << u"五合 year,month 己甲; 六冲 year,day 丑未; 三刑 year,month,day 丑戌未; "
           "破 month,day 戌未"_s;
    // 寅巳申 whole; 巳申 still combines and breaks, 寅巳 still harms.
    QTest::newRow("三刑 寅巳申")
        << u"丙寅 癸巳 庚申 丙子"_s
        << u"六合 month,day 巳申; 六冲 year,day 寅申; 半合 day,hour 申子 水; "
           "三刑 year,month,day 寅巳申; 六害 year,month 寅巳; 破 month,day 巳申"_s;
    QTest::newRow("自刑 twice")
        << u"丙午 壬辰 壬辰 丙午"_s
        << u"相冲 year,month,day,hour 丙壬壬丙; 自刑 month,day 辰辰; 自刑 year,hour 午午"_s;
    // 申 and 辰 without 子 are no 半合.
    QTest::newRow("三会, 申辰 without 子")
        << u"庚申 乙酉 甲辰 甲戌"_s
        << u"五合 year,month 庚乙; 相冲 year,day,hour 庚甲甲; 六合 month,day 酉辰; "
           "六冲 day,hour 辰戌; 三会 year,month,hour 申酉戌 金; 六害 month,hour 酉戌"_s;
}

void TestRelations::among_the_pillars() {
    QFETCH(QString, pillars);
    QFETCH(QString, relations);
    QCOMPARE(relations_text(varnel::engine::relations(four_pillars(pillars))), relations);
}

void TestRelations::with_a_year_data() {
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("luck");  // empty: before the first luck pillar
    QTest::addColumn<QString>("relations");
    // The chart's own 三合, 寅申 and 甲庚 are not the year's; the luck pillar's 巳 completes
    // 寅巳申 with the chart.
    QTest::newRow("2026 with 己巳")
        << u"甲子 丙寅 庚辰 甲申"_s << u"丙午"_s << u"己巳"_s
        << u"五合 year,hour,luck_pillar 甲甲己; 六合 hour,luck_pillar 申巳; "
           "六冲 year,year_pillar 子午; 半合 month,year_pillar 寅午 火; "
           "三刑 month,hour,luck_pillar 寅申巳; 六害 month,luck_pillar 寅巳; "
           "破 hour,luck_pillar 申巳"_s;
    // 午未 joins the year and the luck pillar alone: not read.
    QTest::newRow("2026 with 癸未")
        << u"甲子 丙寅 庚辰 甲申"_s << u"丙午"_s << u"癸未"_s
        << u"六冲 year,year_pillar 子午; 半合 month,year_pillar 寅午 火; "
           "六害 year,luck_pillar 子未"_s;
    QTest::newRow("2026 before the luck pillars")
        << u"甲子 丙寅 庚辰 甲申"_s << u"丙午"_s << QString()
        << u"六冲 year,year_pillar 子午; 半合 month,year_pillar 寅午 火"_s;
    // The year's 申 completes the chart's 子辰: a 三合, and the chart's 半合 stays the chart's.
    QTest::newRow("2028 completes 申子辰")
        << u"癸巳 甲子 丁酉 甲辰"_s << u"戊申"_s << QString()
        << u"五合 year,year_pillar 癸戊; 六合 year,year_pillar 巳申; "
           "三合 month,hour,year_pillar 子辰申 水; 相刑 year,year_pillar 巳申; "
           "破 year,year_pillar 巳申"_s;
}

void TestRelations::with_a_year() {
    QFETCH(QString, pillars);
    QFETCH(QString, year);
    QFETCH(QString, luck);
    QFETCH(QString, relations);
    const std::optional<Pillar> luck_pillar = luck.isEmpty() ? std::nullopt : pillar_of_text(luck);
    QCOMPARE(
        relations_text(year_relations(four_pillars(pillars), *pillar_of_text(year), luck_pillar)),
        relations);
}

void TestRelations::texts() {
    QStringList kinds;
    for (int k = 0; k <= static_cast<int>(RelationKind::Break); ++k)
        kinds.append(text(static_cast<RelationKind>(k)));
    QCOMPARE(kinds.join(u' '), u"五合 相冲 六合 六冲 三合 半合 三会 三刑 相刑 自刑 六害 破"_s);
}

QTEST_APPLESS_MAIN(TestRelations)
#include "tst_relations.moc"
