#include <QTest>

#include "engine/lunar_chart/nayin.h"
#include "engine/calendar/vocabulary.h"
#include "tests/engine/reference_tables.h"

using namespace Qt::StringLiterals;

class TestNayin : public QObject {
    Q_OBJECT
private slots:
    void groups_by_cycle_position();
    void examples_data();
    void examples();
    void only_cycle_pairs_have_an_element();
};

void TestNayin::groups_by_cycle_position() {
    QSet<int> seen;
    for (const auto& [element, positions] : reference::kNayinPositions) {
        for (const int position : positions) {
            QCOMPARE(varnel::engine::nayin_element(reference::kCycle.at(position - 1)), element);
            // The pillar value takes the element of its pair.
            QCOMPARE(text(varnel::engine::nayin(varnel::engine::Pillar::at(position))), element);
            seen.insert(position);
        }
    }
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
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one character") << u"甲"_s << QString();
    QTest::newRow("trailing blank") << u"甲子 "_s << QString();
    QTest::newRow("leading blank") << u" 甲子"_s << QString();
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
    QCOMPARE(with_element, 60);
}

QTEST_MAIN(TestNayin)
#include "tst_nayin.moc"
