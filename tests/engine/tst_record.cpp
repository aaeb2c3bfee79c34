#include <QTest>

#include "engine/lunar_chart/record.h"

using namespace Qt::StringLiterals;
using varnel::engine::Branch;
using varnel::engine::CalculationRecord;
using varnel::engine::LunarBirth;

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
};

Q_DECLARE_METATYPE(LunarBirth)

// The texts the windows and the reading show of a calculation: month and day as the lists had
// them, the period's branch, the pillars record, the result field and the birth's caption.
void TestRecord::texts_data() {
    QTest::addColumn<LunarBirth>("birth");
    QTest::addColumn<QStringList>("texts");  // gy1, gr1, gs1, gst1, result line, caption
    QTest::newRow("1920-01-01 子") << LunarBirth{{1920, 1, 1, false}, Branch::Zi}
                                   << QStringList{u"1"_s,
                                                  u"01"_s,
                                                  u"子"_s,
                                                  u"庚申戊寅戊申壬子猴"_s,
                                                  u"庚申  戊寅  戊申  壬子  猴"_s,
                                                  u"农历1920年1月1日 子时"_s};
    QTest::newRow("1986-04-24 午") << LunarBirth{{1986, 4, 24, false}, Branch::Wu}
                                   << QStringList{u"4"_s,
                                                  u"24"_s,
                                                  u"午"_s,
                                                  u"丙寅癸巳丙子甲午虎"_s,
                                                  u"丙寅  癸巳  丙子  甲午  虎"_s,
                                                  u"农历1986年4月24日 午时"_s};
    QTest::newRow("1985-07-13 未") << LunarBirth{{1985, 7, 13, false}, Branch::Wei}
                                   << QStringList{u"7"_s,
                                                  u"13"_s,
                                                  u"未"_s,
                                                  u"乙丑甲申己亥辛未牛"_s,
                                                  u"乙丑  甲申  己亥  辛未  牛"_s,
                                                  u"农历1985年7月13日 未时"_s};
    // A day of the leap month keeps its month's number in gy1; only the caption names the leap.
    QTest::newRow("1987-闰6-03 子") << LunarBirth{{1987, 6, 3, true}, Branch::Zi}
                                    << QStringList{u"6"_s,
                                                   u"03"_s,
                                                   u"子"_s,
                                                   u"丁卯丁未戊寅壬子兔"_s,
                                                   u"丁卯  丁未  戊寅  壬子  兔"_s,
                                                   u"农历1987年闰6月3日 子时"_s};
}

void TestRecord::texts() {
    QFETCH(LunarBirth, birth);
    QFETCH(QStringList, texts);
    const CalculationRecord record = varnel::engine::calculation_of(birth);
    QCOMPARE(record.chart, varnel::engine::chart_of(birth));
    QCOMPARE((QStringList{record.gy1(), record.gr1(), record.gs1(), record.gst1(),
                          varnel::engine::result_line(record.chart),
                          varnel::engine::caption(record.birth)}),
             texts);
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
