// What a reading takes from each pillar of a chart by the solar terms: the day stem's twelve
// stages, 胎元 胎息 命宫 身宫, the state of the five elements in the month and the stars.
//
// The charts of the tables were worked out by hand from the rules' own tables. 1986 is the
// README's chart (丙寅 癸巳 丙子 甲午); 癸巳 甲子 丁酉 甲辰 is a chart often used in published
// examples; the other three were put together so that a yin day stem, a 丑 palace, the
// punishment of three, a repeated branch and a 魁罡 day each appear somewhere.
#include <QTest>

#include "engine/solar_chart/palaces.h"
#include "engine/solar_chart/seasons.h"
#include "engine/solar_chart/shen_sha.h"
#include "engine/solar_chart/stages.h"
#include "tests/engine/four_pillars.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

namespace {
QString stages_text(const std::array<Stage, 4>& stages) {
    QStringList parts;
    for (Stage stage : stages) parts.append(text(stage));
    return parts.join(u' ');
}

// "天乙贵人,羊刃 | - | …": each place's stars, "-" for none.
QString shen_sha_text(const std::array<QList<ShenSha>, 4>& places) {
    QStringList parts;
    for (const QList<ShenSha>& stars : places) {
        QStringList names;
        for (ShenSha star : stars) names.append(text(star));
        parts.append(names.isEmpty() ? u"-"_s : names.join(u','));
    }
    return parts.join(u" | "_s);
}

// "金休 木相 水旺 火死 土囚", in Element's order.
QString seasons_text(const std::array<Season, 5>& seasons) {
    QStringList parts;
    for (int k = 0; k < 5; ++k) parts.append(text(static_cast<Element>(k)) + text(seasons[k]));
    return parts.join(u' ');
}

void add_charts() {
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("stages");
    QTest::addColumn<QString>("palaces");  // 胎元 胎息 命宫 身宫
    QTest::addColumn<QString>("shen_sha");
    QTest::newRow("1986, README's chart")
        << u"丙寅 癸巳 丙子 甲午"_s << u"长生 临官 胎 帝旺"_s << u"甲申 辛丑 甲午 庚子"_s
        << u"驿马 | 禄神,劫煞,亡神,孤辰 | - | 羊刃,将星"_s;
    // 丁 goes backward from 酉: its 帝旺 and 羊刃 are 巳. 子 month and 辰 hour sum to 14, the
    // first sum that wraps: 命宫 丑, and a 癸 year gives it 乙丑.
    QTest::newRow("yin 丁 day, 丑 命宫")
        << u"癸巳 甲子 丁酉 甲辰"_s << u"帝旺 绝 长生 衰"_s << u"乙卯 壬辰 乙丑 丁巳"_s
        << u"天乙贵人,羊刃,天德 | - | 天乙贵人,文昌,将星 | 天喜,寡宿"_s;
    // The 子 year finds 将星 子 nowhere but its own place; the 辰 day gives it to the year. A
    // 丙寅 month carries its own 月德.
    QTest::newRow("yang 庚 day, 魁罡")
        << u"甲子 丙寅 庚辰 甲申"_s << u"死 绝 养 临官"_s << u"丁巳 乙酉 辛未 乙亥"_s
        << u"将星 | 驿马,孤辰,月德 | 华盖,魁罡 | 禄神"_s;
    // 乙 goes backward from 午: 羊刃 寅, not 辰. 身宫 丑 of a 己 year is 丁丑.
    QTest::newRow("yin 乙 day, 丑 身宫")
        << u"己丑 甲戌 乙未 戊寅"_s << u"衰 墓 养 帝旺"_s << u"乙丑 庚午 己巳 丁丑"_s
        << u"- | 寡宿 | - | 羊刃,劫煞,亡神,红鸾,孤辰"_s;
    // A 壬辰 month carries its own 天德 and 月德, and so does the 壬辰 day; the 辰 day marks
    // 华盖 on the month's 辰, never on its own.
    QTest::newRow("repeated pillars, 魁罡")
        << u"丙午 壬辰 壬辰 丙午"_s << u"胎 墓 墓 胎"_s << u"癸未 丁酉 乙未 己亥"_s
        << u"- | 华盖,寡宿,天德,月德 | 寡宿,天德,月德,魁罡 | 将星"_s;
    QTest::newRow("三会 申酉戌") << u"庚申 乙酉 甲辰 甲戌"_s << u"绝 胎 衰 养"_s
                                 << u"丙子 己酉 丙戌 甲申"_s << u"月德 | 桃花 | 华盖 | -"_s;
}
}  // namespace

class TestChartReadings : public QObject {
    Q_OBJECT
private slots:
    void worked_charts_data() { add_charts(); }
    void worked_charts();
    void stages_of_every_stem_data();
    void stages_of_every_stem();
    void palaces_data();
    void palaces();
    void seasons_data();
    void seasons();
    void texts();
};

void TestChartReadings::worked_charts() {
    QFETCH(QString, pillars);
    QFETCH(QString, stages);
    QFETCH(QString, palaces);
    QFETCH(QString, shen_sha);
    const auto chart = four_pillars(pillars);
    QCOMPARE(stages_text(varnel::engine::stages(chart)), stages);
    const QString found =
        QStringList{
            text(tai_yuan(chart[1])),
            text(tai_xi(chart[2])),
            text(ming_gong(chart[0].stem(), chart[1].branch(), chart[3].branch())),
            text(shen_gong(chart[0].stem(), chart[1].branch(), chart[3].branch())),
        }
            .join(u' ');
    QCOMPARE(found, palaces);
    QCOMPARE(shen_sha_text(varnel::engine::shen_sha(chart)), shen_sha);
}

// Each stem's 长生, 临官 (its 禄) and 帝旺 (its 羊刃): yang stems go forward, yin stems
// backward, so 乙's 羊刃 is 寅 and 癸's is 亥.
void TestChartReadings::stages_of_every_stem_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("branches");  // 长生 临官 帝旺 墓
    QTest::newRow("甲") << u"甲"_s << u"亥寅卯未"_s;
    QTest::newRow("乙") << u"乙"_s << u"午卯寅戌"_s;
    QTest::newRow("丙") << u"丙"_s << u"寅巳午戌"_s;
    QTest::newRow("丁") << u"丁"_s << u"酉午巳丑"_s;
    QTest::newRow("戊") << u"戊"_s << u"寅巳午戌"_s;
    QTest::newRow("己") << u"己"_s << u"酉午巳丑"_s;
    QTest::newRow("庚") << u"庚"_s << u"巳申酉丑"_s;
    QTest::newRow("辛") << u"辛"_s << u"子酉申辰"_s;
    QTest::newRow("壬") << u"壬"_s << u"申亥子辰"_s;
    QTest::newRow("癸") << u"癸"_s << u"卯子亥未"_s;
}

void TestChartReadings::stages_of_every_stem() {
    QFETCH(QString, stem);
    QFETCH(QString, branches);
    const Stem s = *stem_of_text(stem);
    const std::array<Stage, 4> wanted = {Stage::ChangSheng, Stage::LinGuan, Stage::DiWang,
                                         Stage::Mu};
    for (int k = 0; k < 4; ++k) {
        const Branch branch = *branch_of_text(branches.mid(k, 1));
        QCOMPARE(text(branch_of_stage(s, wanted[k])), text(branch));
        QCOMPARE(text(stage(s, branch)), text(wanted[k]));
    }
    // The stage after 养 is 长生 again, one branch on for a yang stem and one back for a yin one.
    const int step = index(s) % 2 == 0 ? 1 : -1;
    const Branch birth = branch_of_stage(s, Stage::ChangSheng);
    QCOMPARE(stage(s, branch_at(index(birth) - step)), Stage::Yang);
}

// 命宫 and 身宫 by the year's stem, the month's and the hour's branch.
void TestChartReadings::palaces_data() {
    QTest::addColumn<QString>("year_stem");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("ming");
    QTest::addColumn<QString>("shen");
    // 寅 month (1) and 卯 hour (2): 14 - 3 = 11, 子, which a 甲 year makes 丙子, not 甲子.
    // 身宫: 1 + 4 = 5, 午.
    QTest::newRow("子 命宫 of a 甲 year")
        << u"甲"_s << u"寅"_s << u"卯"_s << u"丙子"_s << u"庚午"_s;
    // 亥 month (10) and 辰 hour (3): 13, the last sum before the wrap, gives 寅.
    // 身宫: 10 + 5 = 15, less 12, 辰.
    QTest::newRow("sum 13, 寅") << u"戊"_s << u"亥"_s << u"辰"_s << u"甲寅"_s << u"丙辰"_s;
    // 子 month (11) and 辰 hour (3): 14 wraps to 26 - 14 = 12, 丑, which a 己 year makes 丁丑.
    QTest::newRow("sum 14, 丑 of a 己 year")
        << u"己"_s << u"子"_s << u"辰"_s << u"丁丑"_s << u"己巳"_s;
    // 丑 month and 丑 hour (12 each): 26 - 24 = 2, 卯; 身宫 12 + 2 = 14, less 12, 卯.
    QTest::newRow("largest sum") << u"丙"_s << u"丑"_s << u"丑"_s << u"辛卯"_s << u"辛卯"_s;
    // 寅 month and 寅 hour: 14 - 2 = 12, 丑; 身宫 1 + 3 = 4, 巳.
    QTest::newRow("smallest sum") << u"乙"_s << u"寅"_s << u"寅"_s << u"己丑"_s << u"辛巳"_s;
    // 戌 month (9) and 亥 hour (h₂ 12): 21, less 12, 9, 戌; 命宫 26 - (9 + 10) = 7, 申.
    QTest::newRow("身宫 past 12") << u"壬"_s << u"戌"_s << u"亥"_s << u"戊申"_s << u"庚戌"_s;
}

void TestChartReadings::palaces() {
    QFETCH(QString, year_stem);
    QFETCH(QString, month);
    QFETCH(QString, hour);
    QFETCH(QString, ming);
    QFETCH(QString, shen);
    const Stem stem = *stem_of_text(year_stem);
    const Branch m = *branch_of_text(month), h = *branch_of_text(hour);
    QCOMPARE(text(ming_gong(stem, m, h)), ming);
    QCOMPARE(text(shen_gong(stem, m, h)), shen);
}

void TestChartReadings::seasons_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("states");
    QTest::newRow("寅") << u"寅"_s << u"金囚 木旺 水休 火相 土死"_s;
    QTest::newRow("卯") << u"卯"_s << u"金囚 木旺 水休 火相 土死"_s;
    QTest::newRow("巳") << u"巳"_s << u"金死 木休 水囚 火旺 土相"_s;
    QTest::newRow("午") << u"午"_s << u"金死 木休 水囚 火旺 土相"_s;
    QTest::newRow("申") << u"申"_s << u"金旺 木死 水相 火囚 土休"_s;
    QTest::newRow("酉") << u"酉"_s << u"金旺 木死 水相 火囚 土休"_s;
    QTest::newRow("亥") << u"亥"_s << u"金休 木相 水旺 火死 土囚"_s;
    QTest::newRow("子") << u"子"_s << u"金休 木相 水旺 火死 土囚"_s;
    for (const QString& earth : {u"辰"_s, u"未"_s, u"戌"_s, u"丑"_s})
        QTest::newRow(qPrintable(earth)) << earth << u"金相 木囚 水死 火休 土旺"_s;
}

void TestChartReadings::seasons() {
    QFETCH(QString, month);
    QFETCH(QString, states);
    QCOMPARE(seasons_text(varnel::engine::seasons(*branch_of_text(month))), states);
}

// Every value has its own name: the views show nothing else.
void TestChartReadings::texts() {
    QStringList stages;
    for (int k = 0; k < kStages; ++k) stages.append(text(static_cast<Stage>(k)));
    QCOMPARE(stages.join(u' '), u"长生 沐浴 冠带 临官 帝旺 衰 病 死 墓 绝 胎 养"_s);
    QStringList stars;
    for (int k = 0; k < kShenSha; ++k) stars.append(text(static_cast<ShenSha>(k)));
    QCOMPARE(stars.join(u' '),
             u"天乙贵人 文昌 禄神 羊刃 驿马 桃花 华盖 将星 劫煞 亡神 红鸾 "
             "天喜 孤辰 寡宿 天德 月德 魁罡"_s);
}

QTEST_APPLESS_MAIN(TestChartReadings)
#include "tst_chart_readings.moc"
