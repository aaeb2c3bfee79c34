#include <QObject>
#include <QTest>

#include "analysis/balance.h"
#include "analysis/destiny.h"
#include "analysis/report.h"
#include "tests/support/golden.h"
#include "tests/support/worked_chart.h"

using namespace Qt::StringLiterals;
using namespace varnel::analysis;

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void worked_example();
    void worked_chart_as_written();
    void incomplete_record_data();
    void incomplete_record();
    void balance_follows_day_pillar_data();
    void balance_follows_day_pillar();
    void pieces_make_the_screen_text_data();
    void pieces_make_the_screen_text();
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

// The README's chart, lunar 1986-4-24 午, read whole against tests/data/worked_chart.txt: the
// text file of its reading, the lead-in blanks and then one paragraph a line. Every label, gap
// and text of the report is in it, so one character changed anywhere fails here.
void TestReport::worked_chart_as_written() {
    using namespace worked_chart;
    const ReportPieces pieces = report_pieces(kGst1, destiny_sections(kMonth, kPeriod, kGst1));
    QString file = lead_in();
    for (const QString& paragraph : pieces.paragraphs()) file.append(paragraph).append(u'\n');
    golden::write_bytes_if_asked(kFile, file.toUtf8());

    const QString golden = QString::fromUtf8(file_bytes());
    QVERIFY(golden.endsWith(u'\n'));
    QStringList lines = golden.chopped(1).split(u'\n');
    QCOMPARE(lines.size(), 7);  // pillars line, four destiny sections, general, balance
    QVERIFY(lines.first().startsWith(lead_in()));
    lines.first().remove(0, lead_in().size());
    QCOMPARE(pieces.paragraphs(), lines);
    QCOMPARE(screen_text(pieces), screen_text());
    QCOMPARE(destiny_text(kMonth, kPeriod, kGst1), worked_chart::destiny_text());
    QCOMPARE(report_text(kGst1, destiny_text(kMonth, kPeriod, kGst1)), screen_text());
}

// A short record never fails: what it does not supply is empty, and each pillar is looked up as
// it stands. The animal is the record's last character, whatever that is.
void TestReport::incomplete_record_data() {
    QTest::addColumn<QString>("gst1");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty")
        << QString()
        << u"      命理分析：年柱：，五行属：。  月柱：，五行属：。  日柱：，五行属：。  时柱：，五行属：。  生肖属：。  "_s;
    QTest::newRow("five characters")
        << u"乙丑甲申己"_s
        << u"      命理分析：年柱：乙丑，五行属：金。  月柱：甲申，五行属：水。  日柱：己，五行属：。  时柱：，五行属：。  生肖属：己。  "_s;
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

// Paper and the text file show the report piece by piece; joined after the lead-in, the pieces
// must give back the screen's line character for character.
void TestReport::pieces_make_the_screen_text_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("gst1");
    QTest::addColumn<QStringList>("table");  // pillars, elements, animal
    QTest::newRow("worked example")
        << u"7"_s << u"未"_s << kWorkedRecord
        << QStringList{u"乙丑"_s, u"甲申"_s, u"己亥"_s, u"辛未"_s, u"金"_s,
                       u"水"_s,   u"木"_s,   u"土"_s,   u"牛"_s};
    QTest::newRow("lunar 1920-01-01 子")
        << u"1"_s << u"子"_s << u"庚申戊寅戊申壬子猴"_s
        << QStringList{u"庚申"_s, u"戊寅"_s, u"戊申"_s, u"壬子"_s, u"木"_s,
                       u"土"_s,   u"土"_s,   u"木"_s,   u"猴"_s};
    QTest::newRow("five characters")
        << u"7"_s << u"未"_s << u"乙丑甲申己"_s
        << QStringList{u"乙丑"_s, u"甲申"_s, u"己"_s,   QString(), u"金"_s,
                       u"水"_s,   QString(), QString(), u"己"_s};
    QTest::newRow("empty") << QString() << QString() << QString() << QStringList(9);
}

void TestReport::pieces_make_the_screen_text() {
    QFETCH(QString, month);
    QFETCH(QString, period);
    QFETCH(QString, gst1);
    QFETCH(QStringList, table);
    const QStringList sections = destiny_sections(month, period, gst1);
    QCOMPARE(sections.join(QString()), destiny_text(month, period, gst1));
    QCOMPARE(sections.size(), 4);
    QVERIFY(sections[1].startsWith(u"     婚姻："_s));
    QVERIFY(sections[2].startsWith(u"     学业："_s));
    QVERIFY(sections[3].startsWith(u"健康："_s));

    const ReportPieces pieces = report_pieces(gst1, sections);
    const QString screen = report_text(gst1, destiny_text(month, period, gst1));
    QCOMPARE(screen_text(pieces), screen);
    QCOMPARE(pieces.paragraphs().join(QString()), screen.mid(76));
    QCOMPARE(pieces.paragraphs().first(), pieces.pillars_line);
    QVERIFY(!pieces.paragraphs().contains(QString()));  // no empty line on paper
    QCOMPARE(pieces.balance.isEmpty(), pieces.elements[2].isEmpty());
    QCOMPARE((QStringList{pieces.pillars.begin(), pieces.pillars.end()} +
                  QStringList{pieces.elements.begin(), pieces.elements.end()}
              << pieces.animal),
             table);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
