#include <QObject>
#include <QTest>

#include "analysis/balance.h"
#include "analysis/destiny.h"
#include "analysis/report.h"
#include "engine/lunar_chart/record.h"
#include "tests/support/golden.h"
#include "tests/support/worked_chart.h"

using namespace Qt::StringLiterals;
using namespace varnel::analysis;
using varnel::engine::Chart;
using varnel::engine::Element;

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void worked_example();
    void worked_chart_as_written();
    void balance_follows_day_pillar_data();
    void balance_follows_day_pillar();
    void pieces_make_the_screen_text_data();
    void pieces_make_the_screen_text();
};

namespace {
// A chart of four pillars written as their eight characters.
Chart chart(const QString& pillars) {
    const auto pillar = [&](int k) {
        return *varnel::engine::pillar_of_text(pillars.mid(2 * k, 2));
    };
    return {pillar(0), pillar(1), pillar(2), pillar(3)};
}

const QString kWorkedPillars = u"乙丑甲申己亥辛未"_s;

QString report_of(const QString& pillars) {
    return report_text(chart(pillars), destiny_text(7, chart(pillars)));
}
}  // namespace

void TestReport::worked_example() {
    const QString report = report_of(kWorkedPillars);
    const QString line =
        u"命理分析：年柱：乙丑，五行属：金。  月柱：甲申，五行属：水。  日柱：己亥，五行属：木。  时柱：辛未，五行属：土。  生肖属：牛。  "_s;
    QCOMPARE(report.left(82), QString(82, u' '));
    QCOMPARE(report.mid(82, line.size()), line);

    // Nothing between the pieces: the destiny text, then the general paragraph with its four
    // blanks, then the 木 paragraph of the day pillar 己亥.
    const QString rest = report.mid(82 + line.size());
    const QString gxj1 = destiny_text(7, chart(kWorkedPillars));
    const QString general = general_paragraph();
    QCOMPARE(rest.left(gxj1.size()), gxj1);
    QCOMPARE(rest.mid(gxj1.size(), 131), general);
    QVERIFY(general.startsWith(u"    对"_s));
    QCOMPARE(rest.mid(gxj1.size() + 131), balance_paragraph(Element::Wood));
    QVERIFY(rest.contains(u"均衡性。此八字日柱属木"_s));

    QVERIFY(!report.contains(u'\n'));
    QVERIFY(!report.contains(u'\r'));
}

// The README's chart, lunar 1986-4-24 午, read whole against tests/data/worked_chart.txt: the
// text file of its reading, the lead-in blanks and then one paragraph a line. Every label, gap
// and text of the report is in it, so one character changed anywhere fails here.
void TestReport::worked_chart_as_written() {
    using namespace worked_chart;
    const auto record =
        varnel::engine::calculation_of({{1986, 4, 24, false}, varnel::engine::Branch::Wu});
    QCOMPARE(record.gst1(), kGst1);
    const int month = record.birth.date.month;
    const ReportPieces pieces = report_pieces(record.chart, destiny_sections(month, record.chart));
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
    QCOMPARE(varnel::analysis::destiny_text(month, record.chart), worked_chart::destiny_text());
    QCOMPARE(report_text(record.chart, varnel::analysis::destiny_text(month, record.chart)),
             screen_text());
}

// Only the day pillar's element chooses the paragraph, whatever the other pillars hold.
void TestReport::balance_follows_day_pillar_data() {
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("element");
    QTest::newRow("己亥 among 金 水 土") << kWorkedPillars << u"木"_s;
    QTest::newRow("辛未 among 金 火 金") << u"甲子丙寅辛未壬申"_s << u"土"_s;
    QTest::newRow("丙寅 among 金 水 金") << u"壬申乙酉丙寅甲子"_s << u"火"_s;
    QTest::newRow("丙寅 among 土 木 木") << u"丙戌庚申丙寅戊辰"_s << u"火"_s;
}

void TestReport::balance_follows_day_pillar() {
    QFETCH(QString, pillars);
    QFETCH(QString, element);
    QVERIFY(report_of(pillars).endsWith(
        general_paragraph() + balance_paragraph(*varnel::engine::element_of_text(element))));
}

// Paper and the text file show the report piece by piece; joined after the lead-in, the pieces
// must give back the screen's line character for character.
void TestReport::pieces_make_the_screen_text_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QStringList>("table");  // pillars, elements, animal
    QTest::newRow("worked example")
        << 7 << kWorkedPillars << QStringList{u"乙丑"_s, u"甲申"_s, u"己亥"_s, u"辛未"_s, u"金"_s,
                                              u"水"_s,   u"木"_s,   u"土"_s,   u"牛"_s};
    QTest::newRow("lunar 1920-01-01 子")
        << 1 << u"庚申戊寅戊申壬子"_s
        << QStringList{u"庚申"_s, u"戊寅"_s, u"戊申"_s, u"壬子"_s, u"木"_s,
                       u"土"_s,   u"土"_s,   u"木"_s,   u"猴"_s};
}

void TestReport::pieces_make_the_screen_text() {
    QFETCH(int, month);
    QFETCH(QString, pillars);
    QFETCH(QStringList, table);
    const Chart c = chart(pillars);
    const QStringList sections = destiny_sections(month, c);
    QCOMPARE(sections.join(QString()), destiny_text(month, c));
    QCOMPARE(sections.size(), 4);
    QVERIFY(sections[1].startsWith(u"     婚姻："_s));
    QVERIFY(sections[2].startsWith(u"     学业："_s));
    QVERIFY(sections[3].startsWith(u"健康："_s));

    const ReportPieces pieces = report_pieces(c, sections);
    const QString screen = report_text(c, destiny_text(month, c));
    QCOMPARE(screen_text(pieces), screen);
    QCOMPARE(pieces.paragraphs().join(QString()), screen.mid(76));
    QCOMPARE(pieces.paragraphs().first(), pieces.pillars_line);
    QVERIFY(!pieces.paragraphs().contains(QString()));  // no empty line on paper
    QCOMPARE((QStringList{pieces.pillars.begin(), pieces.pillars.end()} +
                  QStringList{pieces.elements.begin(), pieces.elements.end()}
              << pieces.animal),
             table);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
