#include <QObject>
#include <QTest>

#include "analysis/balance.h"
#include "analysis/destiny.h"
#include "analysis/report.h"

using namespace Qt::StringLiterals;
using namespace varnel::analysis;

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void worked_example();
    void incomplete_record_data();
    void incomplete_record();
    void balance_follows_day_pillar_data();
    void balance_follows_day_pillar();
};

namespace {
const QString kWorkedRecord = u"乙丑甲申己亥辛未牛"_s;

QString report_of(const QString& gst1) {
    return report_text(gst1, destiny_text(u"7"_s, u"未"_s, gst1));
}
}  // namespace

void TestReport::worked_example() {
    const QString report = report_of(kWorkedRecord);
    const QString line =
        u"命理分析：年柱：乙丑，五行属：金。  月柱：甲申，五行属：水。  日柱：己亥，五行属：木。  时柱：辛未，五行属：土。  生肖属：牛。  "_s;
    QCOMPARE(report.left(82), QString(82, u' '));
    QCOMPARE(report.mid(82, line.size()), line);

    // Nothing between the pieces: the destiny text, then the general paragraph with its four
    // blanks, then the 木 paragraph of the day pillar 己亥.
    const QString rest = report.mid(82 + line.size());
    const QString gxj1 = destiny_text(u"7"_s, u"未"_s, kWorkedRecord);
    const QString general = general_paragraph();
    QCOMPARE(rest.left(gxj1.size()), gxj1);
    QCOMPARE(rest.mid(gxj1.size(), 131), general);
    QVERIFY(general.startsWith(u"    对"_s));
    QCOMPARE(rest.mid(gxj1.size() + 131), balance_paragraph(u"木"_s));
    QVERIFY(rest.contains(u"均衡性。此八字日柱属木"_s));

    QVERIFY(!report.contains(u'\n'));
    QVERIFY(!report.contains(u'\r'));
}

// A short record never fails: what it does not supply is empty, and each pillar is looked up as
// it stands. The animal is the ninth character, so a record that stops short of it has none.
void TestReport::incomplete_record_data() {
    QTest::addColumn<QString>("gst1");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty")
        << QString()
        << u"      命理分析：年柱：，五行属：。  月柱：，五行属：。  日柱：，五行属：。  时柱：，五行属：。  生肖属：。  "_s;
    QTest::newRow("five characters")
        << u"乙丑甲申己"_s
        << u"      命理分析：年柱：乙丑，五行属：金。  月柱：甲申，五行属：水。  日柱：己，五行属：。  时柱：，五行属：。  生肖属：。  "_s;
}

void TestReport::incomplete_record() {
    QFETCH(QString, gst1);
    QFETCH(QString, line);
    const QString gxj1 = destiny_text(u"7"_s, u"未"_s, gst1);
    // Neither record has a whole day pillar, so there is no balance paragraph.
    QCOMPARE(report_text(gst1, gxj1), QString(76, u' ') + line + gxj1 + general_paragraph());
}

// Only the day pillar's element chooses the paragraph, whatever the other pillars hold.
void TestReport::balance_follows_day_pillar_data() {
    QTest::addColumn<QString>("gst1");
    QTest::addColumn<QString>("element");
    QTest::newRow("己亥 among 金 水 土") << kWorkedRecord << u"木"_s;
    QTest::newRow("辛未 among 金 火 金") << u"甲子丙寅辛未壬申鼠"_s << u"土"_s;
    QTest::newRow("丙寅 among 金 水 金") << u"壬申乙酉丙寅甲子猴"_s << u"火"_s;
    QTest::newRow("丙寅 among 土 木 木") << u"丙戌庚申丙寅戊辰狗"_s << u"火"_s;
}

void TestReport::balance_follows_day_pillar() {
    QFETCH(QString, gst1);
    QFETCH(QString, element);
    QVERIFY(report_of(gst1).endsWith(general_paragraph() + balance_paragraph(element)));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
