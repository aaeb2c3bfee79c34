/*
 * Checks how a lunar month and a chart become a palace, three verse keys and the joined destiny
 * text. The palace and key rules are compared with tables written out in full, and the joined text
 * with its parts and with a digest. Qt Test calls a slot ending in _data first and then runs the
 * slot named without that ending once for each row added, so the two names of a pair must stay in
 * step.
 */
#include <QCryptographicHash>
#include <QObject>
#include <QTest>

#include "analysis/destiny.h"

using namespace Qt::StringLiterals;
using namespace varnel::analysis;
using varnel::engine::Chart;

// Has no fields: the slots share only the constants and helpers of the unnamed namespace below, so
// none depends on another having run.
class TestDestiny : public QObject {
    Q_OBJECT
private slots:
    void palace_table_data();
    void palace_table();
    void palace_and_paragraph_data();
    void palace_and_paragraph();
    void marriage_keys_data();
    void marriage_keys();
    void study_keys_data();
    void study_keys();
    void health_keys_data();
    void health_keys();
    void numbers_outside_the_keys_data();
    void numbers_outside_the_keys();
    void worked_example_text();
    void joins_destiny_text_data();
    void joins_destiny_text();
};

namespace {
// Column order of the tables below.
const QString kBranches = u"子丑寅卯辰巳午未申酉戌亥"_s;

// The text must name a branch, as the result of the lookup is dereferenced at once.
varnel::engine::Branch branch(const QString& text) { return *varnel::engine::branch_of_text(text); }
// Walking a QString yields QChar values, so the loops over kBranches need this overload.
varnel::engine::Branch branch(QChar c) { return branch(QString(c)); }

// A chart of four pillars written as their eight characters.
Chart chart(const QString& pillars) {
    // Pillar k is made of characters 2k and 2k + 1: in the worked chart k = 2 starts at character
    // 4 and gives 己亥. All eight characters must be there.
    const auto pillar = [&](int k) {
        return *varnel::engine::pillar_of_text(pillars.mid(2 * k, 2));
    };
    // The order is year, month, day, hour.
    return {pillar(0), pillar(1), pillar(2), pillar(3)};
}

// The worked chart: 乙丑 甲申 己亥 辛未, animal 牛.
const Chart kWorkedChart = chart(u"乙丑甲申己亥辛未"_s);
}  // namespace

// The palace of every month and period, checked against the table of palaces; the code works
// the palace out by counting back.
void TestDestiny::palace_table_data() {
    // One rule gives the whole table: start from 卯 for month 1 and 子, then go back one branch for
    // each further month and each further period. With 子 counted as 0, month 7 and 未 give 3 - 6 -
    // 7 = -10, which wraps to 2, 寅.
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("palaces");  // one palace for each period, 子 .. 亥
    QTest::newRow("month 1") << u"1"_s << u"卯寅丑子亥戌酉申未午巳辰"_s;
    QTest::newRow("month 2") << u"2"_s << u"寅丑子亥戌酉申未午巳辰卯"_s;
    QTest::newRow("month 3") << u"3"_s << u"丑子亥戌酉申未午巳辰卯寅"_s;
    QTest::newRow("month 4") << u"4"_s << u"子亥戌酉申未午巳辰卯寅丑"_s;
    QTest::newRow("month 5") << u"5"_s << u"亥戌酉申未午巳辰卯寅丑子"_s;
    QTest::newRow("month 6") << u"6"_s << u"戌酉申未午巳辰卯寅丑子亥"_s;
    QTest::newRow("month 7") << u"7"_s << u"酉申未午巳辰卯寅丑子亥戌"_s;
    QTest::newRow("month 8") << u"8"_s << u"申未午巳辰卯寅丑子亥戌酉"_s;
    QTest::newRow("month 9") << u"9"_s << u"未午巳辰卯寅丑子亥戌酉申"_s;
    QTest::newRow("month 10") << u"10"_s << u"午巳辰卯寅丑子亥戌酉申未"_s;
    QTest::newRow("month 11") << u"11"_s << u"巳辰卯寅丑子亥戌酉申未午"_s;
    QTest::newRow("month 12") << u"12"_s << u"辰卯寅丑子亥戌酉申未午巳"_s;
}

// Builds the month's twelve palaces into one string before comparing, so a failure shows the whole
// row and not just its first wrong cell.
void TestDestiny::palace_table() {
    QFETCH(QString, month);
    QFETCH(QString, palaces);
    QString actual;
    for (const QChar period : kBranches)
        actual += text(destiny_palace(month.toInt(), branch(period)));
    QCOMPARE(actual, palaces);
}

// The paragraph opens with its blanks (four, five for 巳, three for 未), then names its palace
// and star.
void TestDestiny::palace_and_paragraph_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("palace");
    QTest::addColumn<QString>("opening");
    QTest::newRow("1 子") << u"1"_s << u"子"_s << u"卯"_s << u"    属卯宫夫破星"_s;
    QTest::newRow("4 子") << u"4"_s << u"子"_s << u"子"_s << u"    属子宫天贵星"_s;
    // The longest way back: 3 - 11 - 11 = -19 needs two turns of twelve to reach 5, 巳.
    QTest::newRow("12 亥") << u"12"_s << u"亥"_s << u"巳"_s << u"     属巳宫天文星"_s;
    QTest::newRow("1 寅") << u"1"_s << u"寅"_s << u"丑"_s << u"    属丑宫天厄星"_s;
    QTest::newRow("3 子") << u"3"_s << u"子"_s << u"丑"_s << u"    属丑宫天厄星"_s;
    // Comes out at 3 - 8 - 7 = -12, an exact turn, which must give 子 and not a thirteenth place.
    QTest::newRow("9 未") << u"9"_s << u"未"_s << u"子"_s << u"    属子宫天贵星"_s;
    QTest::newRow("5 辰") << u"5"_s << u"辰"_s << u"未"_s << u"   属未宫天驷星"_s;
    QTest::newRow("7 未") << u"7"_s << u"未"_s << u"寅"_s << u"    属寅宫天难星"_s;
}

void TestDestiny::palace_and_paragraph() {
    QFETCH(QString, month);
    QFETCH(QString, period);
    QFETCH(QString, palace);
    QFETCH(QString, opening);
    // The palace is checked before its paragraph, so a wrong count is told apart from a wrong
    // text.
    QCOMPARE(text(destiny_palace(month.toInt(), branch(period))), palace);
    const QString paragraph = star_paragraph(destiny_palace(month.toInt(), branch(period)));
    // Comparing the cut-off start, and not asking startsWith, makes a failure print what stood
    // there instead.
    QCOMPARE(paragraph.left(opening.size()), opening);
}

// Every cell of the three key tables; the code forms the keys by counting on from the month or
// the branch.
void TestDestiny::marriage_keys_data() {
    // Each element only sets the key of month 1: 金 10, 木 4, 水 and 土 7, 火 1. Each later month adds
    // one and 12 is followed by 1, so 金 in month 7 gives 10 + 6 = 16, less 12, which is 4.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QList<int>>("keys");  // months 1 .. 12
    QTest::newRow("金") << u"金"_s << QList<int>{10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("木") << u"木"_s << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    QTest::newRow("水") << u"水"_s << QList<int>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
    QTest::newRow("火") << u"火"_s << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("土") << u"土"_s << QList<int>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
}

void TestDestiny::marriage_keys() {
    QFETCH(QString, element);
    QFETCH(QList<int>, keys);
    QList<int> actual;
    // Months count from 1, so the key at place 0 of the list belongs to month 1.
    for (int month = 1; month <= 12; ++month) {
        actual.append(marriage_key(*varnel::engine::element_of_text(element), month));
    }
    QCOMPARE(actual, keys);
}

// The starting keys 7, 10, 1, 4 repeat every four branches from 子 on, and the months count on as
// for marriage. 丑 in month 7 gives 10 + 6 - 12 = 4.
void TestDestiny::study_keys_data() {
    QTest::addColumn<QString>("year_branch");
    QTest::addColumn<QList<int>>("keys");  // months 1 .. 12
    QTest::newRow("子") << u"子"_s << QList<int>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
    QTest::newRow("丑") << u"丑"_s << QList<int>{10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("寅") << u"寅"_s << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("卯") << u"卯"_s << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    QTest::newRow("辰") << u"辰"_s << QList<int>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
    QTest::newRow("巳") << u"巳"_s << QList<int>{10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("午") << u"午"_s << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("未") << u"未"_s << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    QTest::newRow("申") << u"申"_s << QList<int>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
    QTest::newRow("酉") << u"酉"_s << QList<int>{10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("戌") << u"戌"_s << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("亥") << u"亥"_s << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
}

void TestDestiny::study_keys() {
    QFETCH(QString, year_branch);
    QFETCH(QList<int>, keys);
    QList<int> actual;
    for (int month = 1; month <= 12; ++month) actual.append(study_key(branch(year_branch), month));
    QCOMPARE(actual, keys);
}

// The key is 1 plus the steps from the hour branch forward to the year branch. Hour 未 (7) with
// year 丑 (1) gives 1 + 1 - 7 = -5, which wraps to 7; equal branches give 1.
void TestDestiny::health_keys_data() {
    QTest::addColumn<QString>("hour_branch");
    QTest::addColumn<QList<int>>("keys");  // year branches 子 .. 亥
    QTest::newRow("子") << u"子"_s << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("丑") << u"丑"_s << QList<int>{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("寅") << u"寅"_s << QList<int>{11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("卯") << u"卯"_s << QList<int>{10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("辰") << u"辰"_s << QList<int>{9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("巳") << u"巳"_s << QList<int>{8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("午") << u"午"_s << QList<int>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
    QTest::newRow("未") << u"未"_s << QList<int>{6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5};
    QTest::newRow("申") << u"申"_s << QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4};
    QTest::newRow("酉") << u"酉"_s << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    QTest::newRow("戌") << u"戌"_s << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2};
    QTest::newRow("亥") << u"亥"_s << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1};
}

void TestDestiny::health_keys() {
    QFETCH(QString, hour_branch);
    QFETCH(QList<int>, keys);
    QList<int> actual;
    // The hour comes first. Swapped arguments would fail here, as the table is not symmetric: hour
    // 丑 with year 子 gives 12, hour 子 with year 丑 gives 2.
    for (const QChar year : kBranches) actual.append(health_key(branch(hour_branch), branch(year)));
    QCOMPARE(actual, keys);
}

// Takes the nearest number on either side of 1 .. 12, and a negative one.
void TestDestiny::numbers_outside_the_keys_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("0") << 0;
    QTest::newRow("13") << 13;
    QTest::newRow("-1") << -1;
}

// A key outside the range must give an empty text. QCOMPARE treats a null and an empty QString as
// equal, so either passes.
void TestDestiny::numbers_outside_the_keys() {
    QFETCH(int, number);
    QCOMPARE(marriage_verse(number), QString());
    QCOMPARE(study_verse(number), QString());
    QCOMPARE(health_text(number), QString());
}

// The worked chart with month 7 and period 未: the text is compared whole through its length
// and digest, both worked out beforehand from the expected text, and at the joins.
void TestDestiny::worked_example_text() {
    // Month 7 with this chart leads to palace 寅, marriage key 4, study key 4 and health key 7.
    const QString gxj1 = destiny_text(7, kWorkedChart);
    // The joins come before the length and digest because a failure here names the section at
    // fault, while a digest only says that something differs.
    QVERIFY(gxj1.startsWith(u"    属寅宫天难星"_s));
    QVERIFY(gxj1.contains(u"发福之命。     婚姻：夫妻最保守"_s));
    QVERIFY(gxj1.contains(u"更宜早。     学业：皆宫熟文章"_s));
    QVERIFY(gxj1.contains(u"悔恨迟。健康：幼年：特别注意蛇咬。"_s));
    QVERIFY(gxj1.endsWith(u"老年：特别注意呼吸系统方面的疾病。"_s));
    // The length is the sum of the parts: 95 for the star paragraph, 8 + 24 for marriage, 8 + 24
    // for study and 3 + 44 for health, headings and their blanks included.
    QCOMPARE(gxj1.size(), 206);
    // The digest is taken over the UTF-8 bytes, so the expected value holds for that encoding
    // only.
    QCOMPARE(QCryptographicHash::hash(gxj1.toUtf8(), QCryptographicHash::Sha256).toHex(),
             QByteArray("93dbda08fa77b7fe9bba6200b59bb06700635d05d7e268b4057c7d7fce29e998"));
}

// The four sections joined with nothing between them; only the year pillar and the hour
// pillar's branch are read from the chart.
void TestDestiny::joins_destiny_text_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("expected");

    const QString marriage = u"     婚姻："_s;
    const QString study = u"     学业："_s;
    const QString health = u"健康："_s;
    // Built from the single lookups with the keys written as numbers, so a wrong key in the joined
    // text shows up here even if every verse is right.
    const QString worked = star_paragraph(varnel::engine::Branch::Yin) + marriage +
                           marriage_verse(4) + study + study_verse(4) + health + health_text(7);

    QTest::newRow("worked chart") << 7 << u"乙丑甲申己亥辛未"_s << worked;
    // Keeps 乙丑 as the year and changes the hour from 辛未 to 癸未, which has the same branch, so the
    // text must not change.
    QTest::newRow("other month and day pillars") << 7 << u"乙丑丙寅丁卯癸未"_s << worked;
}

void TestDestiny::joins_destiny_text() {
    QFETCH(int, month);
    QFETCH(QString, pillars);
    QFETCH(QString, expected);
    QCOMPARE(destiny_text(month, chart(pillars)), expected);
    // The sections must carry their own headings and blanks, since joining them with nothing
    // between has to give the same text.
    QCOMPARE(destiny_sections(month, chart(pillars)).join(QString()), expected);
}

QTEST_MAIN(TestDestiny)
#include "tst_destiny.moc"
