// The chart by the solar terms: whole worked charts, the edges of 立春, a 节 and the late 子
// period, the luck pillars either way and the start's arithmetic, and the lunar entry.
#include <QTest>
#include <QTimeZone>
#include <algorithm>

#include "engine/calendar/calendar.h"
#include "engine/lunar_chart/chart.h"
#include "engine/solar_chart/solar_term_chart.h"
#include "engine/solar_chart/ten_gods.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

Q_DECLARE_METATYPE(std::optional<Sex>)
Q_DECLARE_METATYPE(Branch)

namespace {
const QString kShanghai = u"Asia/Shanghai"_s;

SolarTermChart chart_at(const QString& clock, std::optional<Sex> sex,
                        const QString& zone = kShanghai) {
    const QDateTime reading = QDateTime::fromString(clock, u"yyyy-MM-dd HH:mm"_s);
    const auto birth = solar_term_birth(BirthMoment{reading.date(), reading.time(), zone, {}});
    if (!birth) {
        SolarTermChart none;
        none.error = u"no birth"_s;
        return none;
    }
    return solar_term_chart_of(*birth, sex);
}

QString god_text(const std::optional<TenGod>& god) { return god ? text(*god) : u"日主"_s; }

template <typename T>
QString joined(const QList<T>& items, const QString& between) {
    QStringList parts;
    for (const T& item : items) parts.append(text(item));
    return parts.join(between);
}

template <typename T>
QString joined(const std::array<T, kPlaces>& places) {
    QStringList parts;
    for (const T& place : places) {
        if constexpr (std::is_same_v<T, std::optional<TenGod>>)
            parts.append(god_text(place));
        else if constexpr (std::is_same_v<T, Pillar> || std::is_same_v<T, Element>)
            parts.append(text(place));
        else
            parts.append(joined(place, u","_s));
    }
    return parts.join(u' ');
}

QString elements_text(const SolarTermChart& chart) {
    QStringList parts;
    for (const Element element : generating_elements())
        parts.append(text(element) + QString::number(chart.elements[element]));
    return parts.join(u' ');
}

QString year_month(const SolarTermChart& chart) {
    return text(chart.pillars[kYear]) + u' ' + text(chart.pillars[kMonth]);
}

QString day_hour(const SolarTermChart& chart) {
    return text(chart.pillars[kDay]) + text(chart.pillars[kHour]);
}

QString jie_text(const SolarTerm& jie) { return jie.name() + u' ' + minute_text(jie.at); }

// "顺 1年7月11天4时 1988-01-12 15:30 | 甲午1988/3 乙未1998/13 …"
QString luck_text(const SolarTermChart& chart) {
    if (!chart.luck) return u"-"_s;
    const Luck& luck = *chart.luck;
    QString text = u"%1 %2年%3月%4天%5时 %6 |"_s.arg(luck.forward ? u"顺"_s : u"逆"_s)
                       .arg(luck.start.years)
                       .arg(luck.start.months)
                       .arg(luck.start.days)
                       .arg(luck.start.hours)
                       .arg(minute_text(luck.start_moment));
    for (const LuckPillar& pillar : luck.pillars)
        text += u" %1%2/%3"_s.arg(varnel::engine::text(pillar.pillar))
                    .arg(pillar.start_year)
                    .arg(pillar.start_age);
    return text;
}
}  // namespace

class TestSolarTermChart : public QObject {
    Q_OBJECT
private slots:
    void worked_charts_data();
    void worked_charts();
    void pillar_edges_data();
    void pillar_edges();
    void late_zi_is_the_next_day();
    void true_solar_time_moves_day_and_hour_only();
    void day_and_hour_agree_with_the_main_chart();
    void luck_start_data();
    void luck_start();
    void lunar_entry_data();
    void lunar_entry();
    void ten_gods_data();
    void ten_gods();
    void hidden_stems_of_branches_data();
    void hidden_stems_of_branches();
    void void_branches_of_pillars_data();
    void void_branches_of_pillars();
    void range_of_the_terms();
};

// Whole charts, each worked out by hand from the rules and the moments of the terms (the terms
// as the table gives them, which agree with the almanacs' printings): the pillars, the NaYin,
// the ten gods, the hidden stems and their gods, the void branches, the 节 either side, the
// count of the elements and the luck pillars with their start. The 1986 and 2000 births have
// the main window's pillars too; in 2019 立春 came a day before the lunar new year.
void TestSolarTermChart::worked_charts_data() {
    QTest::addColumn<QString>("clock");
    QTest::addColumn<std::optional<Sex>>("sex");
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("nayin");
    QTest::addColumn<QString>("gods");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("hidden_gods");
    QTest::addColumn<QString>("void_branches");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QString>("luck");

    // Summer time: 11:30 standard time. A yang year and a man: forward, 4 days 20 h 14 min to
    // 芒种.
    QTest::newRow("1986, a man, forward")
        << u"1986-06-01 12:30"_s << std::optional(Sex::Male) << u"丙寅 癸巳 丙子 甲午"_s
        << u"火 水 水 金"_s << u"比肩 正官 日主 偏印"_s << u"甲,丙,戊 丙,庚,戊 癸 丁,己"_s
        << u"偏印,比肩,食神 比肩,偏财,食神 正官 劫财,伤官"_s << u"申酉"_s
        << u"立夏 1986-05-06 03:31"_s << u"芒种 1986-06-06 07:44"_s << u"木2 火4 土0 金0 水2"_s
        << u"顺 1年7月11天4时 1988-01-12 15:30 | 甲午1988/3 乙未1998/13 丙申2008/23 "
           "丁酉2018/33 戊戌2028/43 己亥2038/53 庚子2048/63 辛丑2058/73 壬寅2068/83 "
           "癸卯2078/93"_s;
    // Before 立春 2000, so still 己卯; a yin year and a woman: forward to 小寒.
    QTest::newRow("2000, a woman, forward")
        << u"2000-01-01 12:00"_s << std::optional(Sex::Female) << u"己卯 丙子 戊午 戊午"_s
        << u"土 水 火 火"_s << u"劫财 偏印 日主 比肩"_s << u"乙 癸 丁,己 丁,己"_s
        << u"正官 正财 正印,劫财 正印,劫财"_s << u"子丑"_s << u"大雪 1999-12-07 21:47"_s
        << u"小寒 2000-01-06 09:01"_s << u"木1 火3 土3 金0 水1"_s
        << u"顺 1年7月15天2时 2001-08-16 14:00 | 丁丑2001/2 戊寅2011/12 己卯2021/22 "
           "庚辰2031/32 辛巳2041/42 壬午2051/52 癸未2061/62 甲申2071/72 乙酉2081/82 "
           "丙戌2091/92"_s;
    // A yang year and a woman: backward, 2 days 2 h 16 min since 寒露; 23:30 is 子 of the 11th.
    QTest::newRow("1990, a woman, backward")
        << u"1990-10-10 23:30"_s << std::optional(Sex::Female) << u"庚午 丙戌 己酉 甲子"_s
        << u"土 土 土 金"_s << u"伤官 正印 日主 正官"_s << u"丁,己 戊,辛,丁 辛 癸"_s
        << u"偏印,比肩 劫财,食神,偏印 食神 偏财"_s << u"寅卯"_s << u"寒露 1990-10-08 21:14"_s
        << u"立冬 1990-11-08 00:24"_s << u"木1 火2 土2 金2 水1"_s
        << u"逆 0年8月11天8时 1991-06-22 07:30 | 乙酉1991/2 甲申2001/12 癸未2011/22 "
           "壬午2021/32 辛巳2031/42 庚辰2041/52 己卯2051/62 戊寅2061/72 丁丑2071/82 "
           "丙子2081/92"_s;
    // On the minute of 立春 2019: already 己亥 and 丙寅. A yin year and a man: backward, and
    // no time has passed since the 节.
    QTest::newRow("2019 on 立春, a man, backward")
        << u"2019-02-04 11:14"_s << std::optional(Sex::Male) << u"己亥 丙寅 壬申 丙午"_s
        << u"木 火 金 水"_s << u"正官 偏财 日主 偏财"_s << u"壬,甲 甲,丙,戊 庚,壬,戊 丁,己"_s
        << u"比肩,食神 食神,偏财,七杀 偏印,比肩,七杀 正财,正官"_s << u"戌亥"_s
        << u"立春 2019-02-04 11:14"_s << u"惊蛰 2019-03-06 05:10"_s << u"木1 火3 土1 金1 水2"_s
        << u"逆 0年0月0天0时 2019-02-04 11:14 | 乙丑2019/1 甲子2029/11 癸亥2039/21 "
           "壬戌2049/31 辛酉2059/41 庚申2069/51 己未2079/61 戊午2089/71 丁巳2099/81 "
           "丙辰2109/91"_s;
    // No sex given: no luck pillars, everything else.
    QTest::newRow("2019 a minute before 立春, no sex")
        << u"2019-02-04 11:13"_s << std::optional<Sex>() << u"戊戌 乙丑 壬申 丙午"_s
        << u"木 金 金 水"_s << u"七杀 伤官 日主 偏财"_s << u"戊,辛,丁 己,癸,辛 庚,壬,戊 丁,己"_s
        << u"七杀,正印,正财 正官,劫财,正印 偏印,比肩,七杀 正财,正官"_s << u"戌亥"_s
        << u"小寒 2019-01-05 23:39"_s << u"立春 2019-02-04 11:14"_s << u"木1 火2 土3 金1 水1"_s
        << u"-"_s;
}

void TestSolarTermChart::worked_charts() {
    QFETCH(QString, clock);
    QFETCH(std::optional<Sex>, sex);
    const SolarTermChart chart = chart_at(clock, sex);
    QVERIFY2(chart.ok(), qPrintable(chart.error));
    QTEST(joined(chart.pillars), "pillars");
    QTEST(joined(chart.nayin), "nayin");
    QTEST(joined(chart.ten_gods), "gods");
    QTEST(joined(chart.hidden_stems), "hidden");
    QTEST(joined(chart.hidden_ten_gods), "hidden_gods");
    QTEST(text(chart.void_branches[0]) + text(chart.void_branches[1]), "void_branches");
    QTEST(jie_text(chart.previous_jie), "previous");
    QTEST(jie_text(chart.next_jie), "next");
    QTEST(elements_text(chart), "elements");
    QTEST(luck_text(chart), "luck");
    QVERIFY(chart.notes.isEmpty());
}

// The year turns at the minute of 立春 and the month at the minute of its 节, whatever the
// lunar calendar says; a 中气 changes nothing. The birth in New York is the same moment as the
// one in China a minute after 惊蛰.
void TestSolarTermChart::pillar_edges_data() {
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("year_month");
    QTest::newRow("a minute before 立春 2024")
        << u"2024-02-04 16:26"_s << kShanghai << u"癸卯 乙丑"_s;
    QTest::newRow("立春 2024") << u"2024-02-04 16:27"_s << kShanghai << u"甲辰 丙寅"_s;
    QTest::newRow("a minute before 惊蛰 2024")
        << u"2024-03-05 10:22"_s << kShanghai << u"甲辰 丙寅"_s;
    QTest::newRow("惊蛰 2024") << u"2024-03-05 10:23"_s << kShanghai << u"甲辰 丁卯"_s;
    QTest::newRow("惊蛰 2024 in New York")
        << u"2024-03-04 21:23"_s << u"America/New_York"_s << u"甲辰 丁卯"_s;
    QTest::newRow("雨水 changes nothing") << u"2024-02-19 12:13"_s << kShanghai << u"甲辰 丙寅"_s;
    QTest::newRow("a minute before 小寒 2024")
        << u"2024-01-06 04:48"_s << kShanghai << u"癸卯 甲子"_s;
    QTest::newRow("小寒 2024, still 癸卯") << u"2024-01-06 04:49"_s << kShanghai << u"癸卯 乙丑"_s;
}

void TestSolarTermChart::pillar_edges() {
    QFETCH(QString, clock);
    QFETCH(QString, zone);
    const SolarTermChart chart = chart_at(clock, std::nullopt, zone);
    QVERIFY2(chart.ok(), qPrintable(chart.error));
    QTEST(year_month(chart), "year_month");
}

// 23:00-23:59 is the 子 period of the next day, as on the main window: day and hour pillar are
// those of 0:00-0:59 after it, while the luck start still counts from the real moment.
void TestSolarTermChart::late_zi_is_the_next_day() {
    const SolarTermChart late = chart_at(u"1990-10-10 23:00"_s, Sex::Female);
    const SolarTermChart early = chart_at(u"1990-10-11 00:59"_s, Sex::Female);
    const SolarTermChart before = chart_at(u"1990-10-10 22:59"_s, Sex::Female);
    QCOMPARE(late.pillars, early.pillars);
    QCOMPARE(day_hour(late), u"己酉甲子"_s);
    QCOMPARE(day_hour(before), u"戊申癸亥"_s);
    QCOMPARE(minute_text(late.luck->start_moment), u"1991-06-19 19:00"_s);
}

// In Urumqi at 1:30 Beijing time the Sun says about 23:17 of the evening before: the late 子
// period, so the same day and a 子 hour, where the clock alone gives 丑. The terms, and so the
// year, the month and the start of the luck, go by the moment itself.
void TestSolarTermChart::true_solar_time_moves_day_and_hour_only() {
    const BirthMoment clock{QDate(2000, 1, 1), QTime(1, 30), kShanghai, std::nullopt};
    BirthMoment solar = clock;
    solar.longitude = 87.62;
    const SolarTermChart by_clock = solar_term_chart_of(*solar_term_birth(clock), Sex::Male);
    const SolarTermChart by_sun = solar_term_chart_of(*solar_term_birth(solar), Sex::Male);
    QCOMPARE(joined(by_clock.pillars), u"己卯 丙子 戊午 癸丑"_s);
    QCOMPARE(joined(by_sun.pillars), u"己卯 丙子 戊午 壬子"_s);
    QCOMPARE(by_sun.luck->start, by_clock.luck->start);
    QCOMPARE(by_sun.luck->start_moment, by_clock.luck->start_moment);
}

// The day pillar runs on by itself from the Gregorian day, the main window's from the lunar day
// number: both must give the same pillar every day, and the hour pillar with it. The lunar table
// reaches into January 2101, past the Gregorian years this chart takes.
void TestSolarTermChart::day_and_hour_agree_with_the_main_chart() {
    const QDate last = std::min(last_gregorian_day(), QDate(2100, 12, 31));
    for (QDate day = first_gregorian_day(); day <= last; day = day.addDays(7)) {
        const auto lunar = lunar_from_gregorian(day);
        QVERIFY(lunar);
        for (const int hour : {0, 13}) {
            const QDateTime clock(day, QTime(hour, 30), QTimeZone::utc());
            const SolarTermChart chart = solar_term_chart_of({clock, clock, false}, std::nullopt);
            const Chart main = chart_of({*lunar, hour == 0 ? Branch::Zi : Branch::Wei});
            QCOMPARE(chart.pillars[kDay], main.day);
            QCOMPARE(chart.pillars[kHour], main.hour);
        }
    }
}

// Three days make a year, a day four months, two hours ten days and a minute two hours; what
// is left over is kept, not rounded into the next unit.
void TestSolarTermChart::luck_start_data() {
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<LuckStart>("start");
    QTest::newRow("none") << qint64(0) << LuckStart{0, 0, 0, 0};
    QTest::newRow("a minute") << qint64(1) << LuckStart{0, 0, 0, 2};
    QTest::newRow("eleven minutes") << qint64(11) << LuckStart{0, 0, 0, 22};
    QTest::newRow("twelve minutes, a day") << qint64(12) << LuckStart{0, 0, 1, 0};
    QTest::newRow("two hours") << qint64(120) << LuckStart{0, 0, 10, 0};
    QTest::newRow("a day") << qint64(1440) << LuckStart{0, 4, 0, 0};
    QTest::newRow("a minute short of three days") << qint64(4319) << LuckStart{0, 11, 29, 22};
    QTest::newRow("three days") << qint64(4320) << LuckStart{1, 0, 0, 0};
    QTest::newRow("thirty days") << qint64(43200) << LuckStart{10, 0, 0, 0};
}

void TestSolarTermChart::luck_start() {
    QFETCH(qint64, minutes);
    QFETCH(LuckStart, start);
    QCOMPARE(luck_start_of_minutes(minutes), start);
}

// A lunar date and period give the middle of the period; a 节 or 立春 inside the period is
// noted with both pillars. The leap month's day is the 28th of July 1987, as the main window's
// chart has it.
void TestSolarTermChart::lunar_entry_data() {
    QTest::addColumn<LunarBirth>("picks");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("leap month") << LunarBirth{{1987, 6, 3, true}, Branch::Zi}
                                << u"1987-07-28 00:00"_s << u"丁卯 丁未 戊寅 壬子"_s
                                << QStringList();
    QTest::newRow("立春 inside 午")
        << LunarBirth{{2018, 12, 30, false}, Branch::Wu} << u"2019-02-04 12:00"_s
        << u"己亥 丙寅 壬申 丙午"_s
        << QStringList{
               u"此时辰内立春（2019-02-04 11:14），年柱和月柱要看出生的确切时刻：在此之前为戊戌年乙丑月，之后为己亥年丙寅月"_s};
    QTest::newRow("惊蛰 inside 卯")
        << LunarBirth{{2019, 1, 30, false}, Branch::Mao} << u"2019-03-06 06:00"_s
        << u"己亥 丁卯 壬寅 癸卯"_s
        << QStringList{
               u"此时辰内惊蛰（2019-03-06 05:10），月柱要看出生的确切时刻：在此之前为丙寅月，之后为丁卯月"_s};
    QTest::newRow("惊蛰 just after 寅 ends")
        << LunarBirth{{2019, 1, 30, false}, Branch::Yin} << u"2019-03-06 04:00"_s
        << u"己亥 丙寅 壬寅 壬寅"_s << QStringList();
    QTest::newRow("no 节 inside 辰")
        << LunarBirth{{2019, 1, 30, false}, Branch::Chen} << u"2019-03-06 08:00"_s
        << u"己亥 丁卯 壬寅 甲辰"_s << QStringList();
}

void TestSolarTermChart::lunar_entry() {
    QFETCH(LunarBirth, picks);
    const auto birth = solar_term_birth(picks);
    QVERIFY(birth);
    QTEST(minute_text(birth->china), "moment");
    const SolarTermChart chart = solar_term_chart_of(*birth, std::nullopt);
    QTEST(joined(chart.pillars), "pillars");
    QTEST(chart.notes, "notes");
}

// Each relation of the five elements, with both polarities, from one day stem each: every god
// comes up once for each day stem, so two gods swapped anywhere show.
void TestSolarTermChart::ten_gods_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("gods");  // of 甲 .. 癸
    QTest::newRow("甲") << u"甲"_s << u"比肩 劫财 食神 伤官 偏财 正财 七杀 正官 偏印 正印"_s;
    QTest::newRow("丁") << u"丁"_s << u"正印 偏印 劫财 比肩 伤官 食神 正财 偏财 正官 七杀"_s;
    QTest::newRow("庚") << u"庚"_s << u"偏财 正财 七杀 正官 偏印 正印 比肩 劫财 食神 伤官"_s;
    QTest::newRow("癸") << u"癸"_s << u"伤官 食神 正财 偏财 正官 七杀 正印 偏印 劫财 比肩"_s;
}

void TestSolarTermChart::ten_gods() {
    QFETCH(QString, day);
    QStringList gods;
    for (int other = 0; other < 10; ++other)
        gods.append(text(ten_god(*stem_of_text(day), stem_at(other))));
    QTEST(gods.join(u' '), "gods");
}

// 本气 first, then 中气 and 余气, as the almanacs print them.
void TestSolarTermChart::hidden_stems_of_branches_data() {
    QTest::addColumn<Branch>("branch");
    QTest::addColumn<QString>("stems");
    const QStringList table = {u"癸"_s,     u"己癸辛"_s, u"甲丙戊"_s, u"乙"_s,
                               u"戊乙癸"_s, u"丙庚戊"_s, u"丁己"_s,   u"己丁乙"_s,
                               u"庚壬戊"_s, u"辛"_s,     u"戊辛丁"_s, u"壬甲"_s};
    for (int k = 0; k < 12; ++k)
        QTest::newRow(qPrintable(text(branch_at(k)))) << branch_at(k) << table[k];
}

void TestSolarTermChart::hidden_stems_of_branches() {
    QFETCH(Branch, branch);
    QTEST(joined(hidden_stems(branch), QString()), "stems");
}

void TestSolarTermChart::void_branches_of_pillars_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("void_pair");
    QTest::newRow("甲子") << 1 << u"戌亥"_s;
    QTest::newRow("癸酉") << 10 << u"戌亥"_s;
    QTest::newRow("甲戌") << 11 << u"申酉"_s;
    QTest::newRow("癸亥") << 60 << u"子丑"_s;
}

void TestSolarTermChart::void_branches_of_pillars() {
    QFETCH(int, position);
    const auto pair = void_branches(Pillar::at(position));
    QTEST(text(pair[0]) + text(pair[1]), "void_pair");
}

// Every moment the table of terms has a 节 either side of is charted: both ends of the calendar
// lie after 小寒 and before 立春, in the 丑 month of the year before, and the minutes just
// outside them too. Before the table there is no chart, and a chart made by default is none.
void TestSolarTermChart::range_of_the_terms() {
    const QDateTime before(QDate(1900, 1, 30), QTime(23, 59), QTimeZone::utc());
    QCOMPARE(year_month(solar_term_chart_of({before, before, false}, Sex::Male)), u"己亥 丁丑"_s);
    const QDateTime first(QDate(1900, 1, 31), QTime(0, 0), QTimeZone::utc());
    QCOMPARE(year_month(solar_term_chart_of({first, first, false}, std::nullopt)), u"己亥 丁丑"_s);
    const QDateTime last(QDate(2101, 1, 28), QTime(23, 59), QTimeZone::utc());
    const SolarTermChart end = solar_term_chart_of({last, last, false}, Sex::Male);
    QVERIFY(end.ok());
    QCOMPARE(year_month(end), u"庚申 己丑"_s);
    const QDateTime after(QDate(2101, 1, 29), QTime(0, 0), QTimeZone::utc());
    QVERIFY(solar_term_chart_of({after, after, false}, Sex::Male).ok());

    const QDateTime untabled(QDate(1898, 12, 31), QTime(12, 0), QTimeZone::utc());
    const SolarTermChart none = solar_term_chart_of({untabled, untabled, false}, Sex::Male);
    QVERIFY(!none.ok());
    QCOMPARE(none.error, u"北京时间1898-12-31 12:00不在节气表内，排不出专业排盘！"_s);
    // Told without working the chart out, as a list of cases asks.
    QCOMPARE(solar_term_chart_problem({untabled, untabled, false}), none.error);
    QCOMPARE(solar_term_chart_problem({last, last, false}), QString());
    QVERIFY(!SolarTermChart().ok());
}

QTEST_GUILESS_MAIN(TestSolarTermChart)
#include "tst_solar_term_chart.moc"
