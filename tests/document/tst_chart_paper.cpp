// The chart by the solar terms on paper: its text file line by line, and its PDF, one A4 page
// whose text a reader finds in it, for a chart with its luck pillars and one still without.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "document/chart_paper.h"
#include "engine/charts.h"
#include "tests/document/pdf_tools.h"

using namespace Qt::StringLiterals;
using namespace varnel;

// Builds chart papers from fixed births and compares what the document functions make of them with
// text written out here in full. Two helpers fill a paper the way its fields depend on each other:
// birth first, then the solar-term chart, then the reading drawn from it. The tests then ask for
// single lines, all lines or a written file. Birth is declared a metatype because the rows of
// moment_line_data() carry either an entered moment or a lunar pick in one column.
Q_DECLARE_METATYPE(varnel::engine::Birth)

namespace {
// 1986-06-01 12:30 in summer time, 11:30 standard time: the main window's chart is the same.
document::ChartPaper paper_of_1986(std::optional<engine::Sex> sex) {
    const engine::BirthMoment entered{QDate(1986, 6, 1), QTime(12, 30), u"Asia/Shanghai"_s,
                                      std::nullopt};
    const auto birth = engine::solar_term_birth(entered);
    document::ChartPaper paper;
    paper.birth = u"农历1986年4月24日 午时"_s;
    paper.main_chart = engine::chart_of({{1986, 4, 24, false}, engine::Branch::Wu});
    paper.sex = sex;
    // Both guards keep an empty conversion from being dereferenced; the chart and moment then stay
    // at their defaults, and the text comparisons report it.
    if (birth) paper.chart = engine::solar_term_chart_of(*birth, sex);
    if (birth) paper.moment = engine::charted_moment(entered, *birth);
    // Must follow the chart's assignment: the reading is taken from whatever paper.chart holds at
    // this point.
    paper.reading = engine::reading_of(paper.chart);
    return paper;
}

// The day before the lunar new year of 2019, after 立春.
document::ChartPaper paper_of_2019() {
    // Lunar 2018-12-30 is 2019-02-04. 立春 falls at 11:14, inside the 午 period (11:00 to 13:00) but
    // before its middle, so the two charts get different year and month pillars.
    const engine::LunarBirth picks{{2018, 12, 30, false}, engine::Branch::Wu};
    document::ChartPaper paper;
    paper.birth = engine::caption(picks);
    paper.main_chart = engine::chart_of(picks);
    paper.chart = engine::solar_term_chart_of(*engine::solar_term_birth(picks), std::nullopt);
    paper.reading = engine::reading_of(paper.chart);
    return paper;
}
}  // namespace

// Qt Test runs the private slots in the order declared and pairs a test with its rows by name, so
// a slot and its _data twin must be renamed together.
class TestChartPaper : public QObject {
    Q_OBJECT
private slots:
    void text_lines();
    void text_lines_of_a_year();
    void basis_names_both_charts();
    void moment_line_data();
    void moment_line();
    void pdf_is_one_page_of_the_chart_data();
    void pdf_is_one_page_of_the_chart();
    void file_names();
};

void TestChartPaper::text_lines() {
    // The luck line can be checked by hand. A man born in a 丙 year counts forward, from 11:30 on 1
    // June to 芒种 at 07:44 on 6 June: 6974 minutes. At 4320 minutes to a year, 360 to a month, 12
    // to a day and one to two hours, that is 1 year, 7 months, 11 days and 4 hours, which added to
    // the birth gives 1988-01-12 15:30.
    QCOMPARE(
        document::chart_lines(paper_of_1986(engine::Sex::Male)),
        (QStringList{
            u"专业排盘"_s,
            u"出生：农历1986年4月24日 午时 乾造"_s,
            u"出生时刻：公历1986-06-01 12:30（北京时间，Asia/Shanghai），中国标准时间1986-06-01 11:30"_s,
            u"本盘的月柱从每月的节起，年柱从立春起；主窗口的八字按农历的月和年，两者可能不同。"_s,
            u"　　　　年柱　月柱　日柱　时柱"_s,
            u"十神：比肩　正官　日主　偏印"_s,
            u"天干：丙　癸　丙　甲"_s,
            u"地支：寅　巳　子　午"_s,
            u"藏干：甲丙戊　丙庚戊　癸　丁己"_s,
            u"藏干十神：偏印、比肩、食神　比肩、偏财、食神　正官　劫财、伤官"_s,
            u"纳音：炉中火　长流水　涧下水　砂中金"_s,
            u"十二长生：长生　临官　胎　帝旺"_s,
            u"神煞：驿马　禄神、劫煞、亡神、孤辰　　羊刃、将星"_s,
            u"空亡：申酉"_s,
            u"前节：立夏 1986-05-06 03:31　　后节：芒种 1986-06-06 07:44"_s,
            u"乾造，出生后1年7个月11天4小时起运，1988-01-12 15:30交运，顺排。"_s,
            u"大运：甲午（1988年，3岁）　乙未（1998年，13岁）　丙申（2008年，23岁）　"
            "丁酉（2018年，33岁）　戊戌（2028年，43岁）　己亥（2038年，53岁）　"
            "庚子（2048年，63岁）　辛丑（2058年，73岁）　壬寅（2068年，83岁）　"
            "癸卯（2078年，93岁）"_s,
            u"五行：木 2　火 4　土 0　金 0　水 2"_s,
            u"胎元：甲申（泉中水）　胎息：辛丑（壁上土）　命宫：甲午（砂中金）　身宫：庚子（壁上土）"_s,
            u"旺相休囚死：木休　火旺　土相　金死　水囚"_s,
            u"刑冲合会：子午六冲（日柱、时柱）　寅午半合火（年柱、时柱）　寅巳相刑（年柱、月柱）　"
            "寅巳六害（年柱、月柱）"_s,
        }));
}

// A year chosen brings the ten years of the luck pillar in force in it, the year's line, its
// months and its relations.
void TestChartPaper::text_lines_of_a_year() {
    document::ChartPaper paper = paper_of_1986(engine::Sex::Male);
    document::choose_year(paper, 2026);
    // Luck pillars are indexed from 0: 甲午 from 1988, 乙未 from 1998, 丙申 from 2008, and 丁酉 from 2018,
    // which covers 2026.
    QCOMPARE(paper.luck, 3);
    const QStringList lines = document::chart_lines(paper);
    const QStringList luck_years = lines.filter(u"丁酉流年："_s);
    // A failed QCOMPARE leaves the test, so the index 0 below is reached only when the line
    // exists.
    QCOMPARE(luck_years.size(), 1);
    // Ages count the birth year as 1, so 2018 is 33. The 小运 steps on from the hour pillar 甲午 once
    // for each year of age: 33 steps lead to 丁卯.
    QVERIFY2(
        luck_years[0].startsWith(u"丁酉流年：2018 33岁 戊戌 小运丁卯　2019 34岁 己亥 小运戊辰"_s),
        qPrintable(luck_years[0]));
    // The year, its months and its relations are expected as the last three lines, in that order;
    // a line added after them would shift these checks.
    QCOMPARE(lines.mid(lines.size() - 3, 1),
             QStringList{u"流年：2026年 丙午（天河水） 比肩　大运：丁酉"_s});
    QVERIFY2(lines[lines.size() - 2].startsWith(u"流月：立春 02-04 04:02 庚寅 偏财　惊蛰"_s),
             qPrintable(lines[lines.size() - 2]));
    QVERIFY2(lines.last().startsWith(u"流年刑冲合会：癸丁相冲（月柱、大运）　"_s),
             qPrintable(lines.last()));
}

void TestChartPaper::basis_names_both_charts() {
    // The chart takes the middle of the period, 12:00, which is after 11:14, hence 己亥 丙寅, while
    // the main window keeps lunar year 2018 and its twelfth month, 戊戌 乙丑.
    QCOMPARE(document::basis_line(paper_of_2019()),
             u"本盘的月柱从每月的节起，年柱从立春起；主窗口的八字按农历的月和年，两者可能不同。"
             "此命本盘为己亥年丙寅月，主窗口为戊戌年乙丑月。"
             "此时辰内立春（2019-02-04 11:14），年柱和月柱要看出生的确切时刻："
             "在此之前为戊戌年乙丑月，之后为己亥年丙寅月。"_s);
    QCOMPARE(document::luck_line(paper_of_2019()), u"选定乾造或坤造后排大运。"_s);
}

void TestChartPaper::moment_line_data() {
    QTest::addColumn<engine::Birth>("birth");
    QTest::addColumn<QString>("line");
    QTest::newRow("summer time in Beijing")
        << engine::Birth(engine::BirthMoment{QDate(1986, 6, 1), QTime(12, 30), u"Asia/Shanghai"_s,
                                             std::nullopt})
        << u"出生时刻：公历1986-06-01 12:30（北京时间，Asia/Shanghai），中国标准时间1986-06-01 11:30"_s;
    // Longitude 87.62 lies 32.38° west of the 120° meridian, about 130 minutes behind 15:30; the
    // equation of time takes off some 3 more, giving 13:17.
    QTest::newRow("true solar time in Urumqi, by Xinjiang's clock")
        << engine::Birth(
               engine::BirthMoment{QDate(2000, 1, 1), QTime(13, 30), u"Asia/Urumqi"_s, 87.62})
        << u"出生时刻：公历2000-01-01 13:30（新疆时间，Asia/Urumqi），中国标准时间2000-01-01 "
           "15:30，真太阳时2000-01-01 13:17（东经87.62°）"_s;
    // 12:30 in Lima is 17:30 UTC, so the standard time falls on the next day while the true solar
    // time stays on the first.
    QTest::newRow("west of Greenwich, a zone without a name")
        << engine::Birth(
               engine::BirthMoment{QDate(1986, 6, 1), QTime(12, 30), u"America/Lima"_s, -77.04})
        << u"出生时刻：公历1986-06-01 12:30（America/Lima），中国标准时间1986-06-02 "
           "01:30，真太阳时1986-06-01 12:24（西经77.04°）"_s;
    QTest::newRow("a lunar pick, at the middle of its period")
        << engine::Birth(engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu})
        << u"出生时刻：午时正中，中国标准时间1986-06-01 12:00"_s;
}

void TestChartPaper::moment_line() {
    QFETCH(engine::Birth, birth);
    QFETCH(QString, line);
    const engine::Charts charts = engine::charts_of({birth, std::nullopt});
    // The moment is derived from charts.at, so a birth that could not be charted ends the row here
    // with the engine's own message.
    QVERIFY2(charts.ok(), qPrintable(charts.error));
    document::ChartPaper paper;
    paper.moment = engine::charted_moment(birth, charts.at);
    QCOMPARE(document::moment_line(paper), line);
}

void TestChartPaper::pdf_is_one_page_of_the_chart_data() {
    QTest::addColumn<bool>("with_luck");
    QTest::newRow("with luck pillars") << true;
    QTest::newRow("without a sex") << false;
}

void TestChartPaper::pdf_is_one_page_of_the_chart() {
    QFETCH(bool, with_luck);
    const document::ChartPaper paper =
        with_luck ? paper_of_1986(engine::Sex::Male) : paper_of_1986(std::nullopt);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"排盘.pdf"_s);
    // An empty string means the file was written; otherwise the comparison shows the error text
    // returned.
    QCOMPARE(document::write_chart_file(paper, pdf, document::FileKind::Pdf), QString());
    QCOMPARE(document_test::pdf_pages(pdf), 1);
    QVERIFY(document_test::pdf_page_size(pdf).contains(u"A4"_s));
    // The -layout option pads columns with blanks, so all whitespace is dropped and the expected
    // strings below are written without any.
    const QString text = document_test::without_whitespace(
        document_test::run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}));
    for (const QString& expected :
         {u"专业排盘"_s, u"农历1986年4月24日午时"_s, u"十神"_s, u"藏干十神"_s, u"偏印"_s,
          u"空亡：申酉"_s, u"前节：立夏1986-05-06"_s, u"纳音"_s, u"十二长生"_s, u"神煞"_s,
          u"胎元：甲申（泉中水）"_s, u"旺相休囚死"_s, u"子午六冲（日柱、时柱）"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" in "_s + text));
    // Checked in both directions: the first luck pillar's year must be missing when no sex is
    // given, and the prompt to choose one must be missing when it is.
    QCOMPARE(text.contains(u"1988年"_s), with_luck);
    QCOMPARE(text.contains(u"选定乾造或坤造后排大运"_s), !with_luck);
    // Every character of the lines comes back from the PDF's text, the colons of the times too.
    for (const QString& line : {document::moment_line(paper), document::jie_line(paper.chart),
                                document::luck_line(paper)})
        QVERIFY2(text.contains(document_test::without_whitespace(QString(line).remove(u'　'))),
                 qPrintable(line + u" in "_s + text));
}

void TestChartPaper::file_names() {
    const document::ChartPaper paper = paper_of_1986(std::nullopt);
    // The name drops the leading 农历 and the blank before 午时 from the paper's birth text.
    QCOMPARE(document::proposed_chart_file_name(paper, document::FileKind::Pdf),
             u"排盘_1986年4月24日午时.pdf"_s);
    QCOMPARE(document::proposed_chart_file_name(paper, document::FileKind::Text),
             u"排盘_1986年4月24日午时.txt"_s);
    QTemporaryDir folder;
    const QString text = folder.filePath(u"排盘.txt"_s);
    QCOMPARE(document::write_chart_file(paper, text, document::FileKind::Text), QString());
    QFile file(text);
    // Opened without the Text flag, so line endings are compared as they stand in the file,
    // including the newline after the last line.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), document::chart_lines(paper).join(u'\n') + u'\n');
}

// An application object is needed here, since Qt's fonts, used to lay out the PDF, depend on it.
QTEST_MAIN(TestChartPaper)
#include "tst_chart_paper.moc"
