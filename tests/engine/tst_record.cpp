#include <QTest>

#include "engine/chart.h"

using namespace Qt::StringLiterals;
using varnel::engine::Chart;

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void reads_parts_data();
    void reads_parts();
    void round_trip();
};

// Each pillar is read at its own place and what a short record does not reach stays empty; the
// animal is the last character, whatever that is.
void TestRecord::reads_parts_data() {
    QTest::addColumn<QString>("gst1");
    QTest::addColumn<QStringList>("parts");  // year, month, day, hour, animal
    QTest::newRow("whole") << u"庚申戊寅戊申壬子猴"_s
                           << QStringList{u"庚申"_s, u"戊寅"_s, u"戊申"_s, u"壬子"_s, u"猴"_s};
    QTest::newRow("empty") << QString() << QStringList{{}, {}, {}, {}, {}};
    QTest::newRow("five characters")
        << u"乙丑甲申己"_s << QStringList{u"乙丑"_s, u"甲申"_s, u"己"_s, {}, u"己"_s};
    QTest::newRow("eight characters")
        << u"乙丑甲申己亥辛未"_s
        << QStringList{u"乙丑"_s, u"甲申"_s, u"己亥"_s, u"辛未"_s, u"未"_s};
    QTest::newRow("one too many") << u"乙丑甲申己亥辛未牛牛"_s
                                  << QStringList{u"乙丑"_s, u"甲申"_s, u"己亥"_s, u"辛未"_s,
                                                 u"牛"_s};
}

void TestRecord::reads_parts() {
    QFETCH(QString, gst1);
    QFETCH(QStringList, parts);
    const Chart pillars = varnel::engine::chart_of_record(gst1);
    QCOMPARE((QStringList{pillars.year, pillars.month, pillars.day, pillars.hour, pillars.animal}),
             parts);
}

// Every chart the lists can give reads back as itself.
void TestRecord::round_trip() {
    for (int year = 1920; year <= 2019; year += 7) {
        for (int month = 1; month <= 12; ++month) {
            const Chart chart = varnel::engine::compute_chart(year, month, 2 * month, u"午"_s);
            QCOMPARE(varnel::engine::chart_of_record(chart.record()), chart);
        }
    }
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
