/*
 * Checks the element that a pillar of the sixty-pair cycle takes, and the name of its pair. The
 * lookup from text and the one from a pillar value are both held against the reference tables,
 * which makes those tables the shared ground of the tests. Fixed examples add malformed texts, a
 * sweep over stems and branches covers pairs outside the cycle, and the list of names ties each
 * name to its element.
 */
#include <QTest>

#include "engine/calendar/vocabulary.h"
#include "engine/lunar_chart/nayin.h"
#include "tests/engine/reference_tables.h"

using namespace Qt::StringLiterals;

class TestNayin : public QObject {
    Q_OBJECT
private slots:
    void groups_by_cycle_position();
    void examples_data();
    void examples();
    void only_cycle_pairs_have_an_element();
    void names_in_cycle_order();
};

void TestNayin::groups_by_cycle_position() {
    QSet<int> seen;
    for (const auto& [element, positions] : reference::kNayinPositions) {
        for (const int position : positions) {
            // Positions count from 1 and the list from 0, so position 1 reads index 0 and position
            // 60 index 59.
            QCOMPARE(varnel::engine::nayin_element(reference::kCycle.at(position - 1)), element);
            // The pillar value takes the element of its pair.
            QCOMPARE(text(varnel::engine::nayin(varnel::engine::Pillar::at(position))), element);
            seen.insert(position);
        }
    }
    // A set drops repeats, so 60 means the reference groups leave no position out.
    QCOMPARE(seen.size(), 60);
}

void TestNayin::examples_data() {
    QTest::addColumn<QString>("pillar");
    QTest::addColumn<QString>("element");
    QTest::newRow("甲子") << u"甲子"_s << u"金"_s;
    QTest::newRow("乙丑") << u"乙丑"_s << u"金"_s;
    QTest::newRow("甲申") << u"甲申"_s << u"水"_s;
    QTest::newRow("己亥") << u"己亥"_s << u"木"_s;
    QTest::newRow("辛未") << u"辛未"_s << u"土"_s;
    QTest::newRow("丙寅") << u"丙寅"_s << u"火"_s;
    QTest::newRow("癸亥") << u"癸亥"_s << u"水"_s;
    // From here on an empty expected text means no element: the lookup must match the whole text,
    // without trimming it or reading only its start.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one character") << u"甲"_s << QString();
    QTest::newRow("trailing blank") << u"甲子 "_s << QString();
    QTest::newRow("leading blank") << u" 甲子"_s << QString();
    // Stem and branch advance together and 10 and 12 are both even, so a first stem never meets a
    // second branch.
    QTest::newRow("yang stem, yin branch") << u"甲丑"_s << QString();
    QTest::newRow("branch first") << u"子甲"_s << QString();
    QTest::newRow("two pairs") << u"甲子乙丑"_s << QString();
}

void TestNayin::examples() {
    QFETCH(QString, pillar);
    QFETCH(QString, element);
    QCOMPARE(varnel::engine::nayin_element(pillar), element);
}

void TestNayin::only_cycle_pairs_have_an_element() {
    int with_element = 0;
    for (const QString& stem : varnel::engine::stems()) {
        for (const QString& branch : varnel::engine::branches()) {
            const QString element = varnel::engine::nayin_element(stem + branch);
            const bool in_cycle = reference::kCycle.contains(stem + branch);
            QCOMPARE(element.isEmpty(), !in_cycle);
            if (in_cycle) {
                QCOMPARE(element.size(), 1);
                QVERIFY(varnel::engine::elements().contains(element));
                ++with_element;
            }
        }
    }
    // Of 10 × 12 = 120 combinations half are in the cycle; the count also catches a pair missing
    // from both sides of the comparison above.
    QCOMPARE(with_element, 60);
}

// The thirty names, two pillars each from 甲子 on; each ends with the element of its pair.
void TestNayin::names_in_cycle_order() {
    const QStringList names = {u"海中金"_s, u"炉中火"_s, u"大林木"_s, u"路旁土"_s, u"剑锋金"_s,
                               u"山头火"_s, u"涧下水"_s, u"城头土"_s, u"白蜡金"_s, u"杨柳木"_s,
                               u"泉中水"_s, u"屋上土"_s, u"霹雳火"_s, u"松柏木"_s, u"长流水"_s,
                               u"砂中金"_s, u"山下火"_s, u"平地木"_s, u"壁上土"_s, u"金箔金"_s,
                               u"覆灯火"_s, u"天河水"_s, u"大驿土"_s, u"钗钏金"_s, u"桑柘木"_s,
                               u"大溪水"_s, u"沙中土"_s, u"天上火"_s, u"石榴木"_s, u"大海水"_s};
    for (int position = 1; position <= 60; ++position) {
        const auto pillar = varnel::engine::Pillar::at(position);
        // Integer division gives two neighbours one name: positions 1 and 2 give index 0, 59 and
        // 60 give 29.
        QCOMPARE(varnel::engine::nayin_name(pillar), names[(position - 1) / 2]);
        QCOMPARE(text(varnel::engine::nayin(pillar)), varnel::engine::nayin_name(pillar).right(1));
    }
}

QTEST_MAIN(TestNayin)
#include "tst_nayin.moc"
