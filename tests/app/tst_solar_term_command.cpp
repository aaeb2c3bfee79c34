// The chart by the solar terms on the console, from the real program: --json with and without
// --sex and with a year in question, --paipan, --solar-terms, and the refusals of what does not
// fit.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/console_run.h"

using namespace Qt::StringLiterals;

using console_test::Ending;

namespace {
// Sorted like the expected list, so that a comparison of the two is of the set of keys and not of
// their order.
QStringList keys(const QJsonObject& object) {
    QStringList names = object.keys();
    names.sort();
    return names;
}

// Takes the list by value and sorts that copy, so an expected list can be written in whatever
// order reads best.
QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

// Flattens a JSON array to one text per item, with an inner array joined by commas:
// [["甲","丙"],["癸"]] gives "甲,丙" and "癸". An empty inner array gives an empty text and so keeps its
// place in the list. A value that is no array gives an empty list, and an item that is neither
// text nor array an empty text.
QStringList texts(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (item.isArray())
            list.append(texts(item).join(u','));
        else
            list.append(item.toString());
    }
    return list;
}
}  // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills the rows for the slot it
// is named after, which then runs once for each row. The helpers below stand outside the slots, or
// they would be run as tests too.
class TestSolarTermCommand : public QObject {
    Q_OBJECT
private slots:
    // A name Qt Test knows: it runs before each test function and again before each row of its
    // data.
    void init();
    void json_of_a_gregorian_birth();
    void json_of_a_lunar_birth_without_sex();
    void json_names_the_moment_charted_data();
    void json_names_the_moment_charted();
    void json_of_the_first_minutes_data();
    void json_of_the_first_minutes();
    void json_of_a_year_in_question();
    void luck_in_a_year_data();
    void luck_in_a_year();
    void luck_from_the_year_of_birth();
    void paipan_data();
    void paipan();
    void solar_terms_of_a_year();
    void refused_data();
    void refused();

private:
    // Two runs within one test function share the directory, so the second can find what the first
    // saved; paipan() needs that.
    Ending run(const QStringList& arguments) const {
        return console_test::run_varnel(work_->path(), arguments);
    }
    // A run that fails, writes to the error output or prints no JSON object gives an empty object.
    // A check that something is absent passes on that too, so a test with such a check also needs
    // one for something present.
    QJsonObject json_of(const QStringList& arguments) const {
        const Ending ending = run(arguments);
        if (ending.status != 0 || !ending.err.isEmpty()) return {};
        return QJsonDocument::fromJson(ending.out).object();
    }

    // The directory of the current test. Assigning a new one destroys the old, and QTemporaryDir
    // then removes its files.
    std::unique_ptr<QTemporaryDir> work_;
};

void TestSolarTermCommand::init() {
    work_ = std::make_unique<QTemporaryDir>();
    // When a check fails in init(), Qt Test does not go on to the test function, so no run starts
    // without a directory.
    QVERIFY(work_->isValid());
}

// Summer time: 11:30 standard time; a man in a yang year, forward to 芒种.
void TestSolarTermCommand::json_of_a_gregorian_birth() {
    const QJsonObject json =
        json_of({u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--sex"_s, u"男"_s, u"--json"_s});
    // The full set of keys, so a key added or dropped fails here. There is no "year", since no
    // --year was given.
    QCOMPARE(keys(json),
             sorted({u"lunar"_s, u"period"_s, u"birth"_s, u"chart"_s, u"solar_term_chart"_s,
                     u"elements"_s, u"luck"_s, u"notes"_s, u"conventions"_s, u"alternatives"_s}));
    QCOMPARE(json[u"lunar"_s].toObject(),
             (QJsonObject{{u"year"_s, 1986}, {u"month"_s, 4}, {u"day"_s, 24}, {u"leap"_s, false}}));
    QCOMPARE(json[u"period"_s].toString(), u"午"_s);
    // The plain chart goes by the lunar year and month, the other by the solar terms. Here they
    // agree: the fourth lunar month is 巳, and so is the month that 立夏 begins.
    QCOMPARE(texts(json[u"chart"_s][u"pillars"_s]).join(u' '), u"丙寅 癸巳 丙子 甲午"_s);
    QCOMPARE(json[u"chart"_s][u"animal"_s].toString(), u"虎"_s);

    const QJsonObject chart = json[u"solar_term_chart"_s].toObject();
    QCOMPARE(keys(chart),
             sorted({u"pillars"_s, u"nayin"_s, u"ten_gods"_s, u"hidden_stems"_s,
                     u"hidden_ten_gods"_s, u"void_branches"_s, u"previous_jie"_s, u"next_jie"_s,
                     u"stages"_s, u"tai_yuan"_s, u"tai_xi"_s, u"ming_gong"_s, u"shen_gong"_s,
                     u"seasons"_s, u"shen_sha"_s, u"relations"_s}));
    QCOMPARE(texts(chart[u"pillars"_s]).join(u' '), u"丙寅 癸巳 丙子 甲午"_s);
    QCOMPARE(texts(chart[u"nayin"_s]).join(u' '), u"炉中火 长流水 涧下水 砂中金"_s);
    // Each stem is read against the day's 丙: 丙 is the same, 比肩; 癸, yin water over yang fire, is
    // 正官; 甲, yang wood that feeds it, is 偏印. The day itself stands as 日主.
    QCOMPARE(texts(chart[u"ten_gods"_s]).join(u' '), u"比肩 正官 日主 偏印"_s);
    QCOMPARE(texts(chart[u"hidden_stems"_s]).join(u' '), u"甲,丙,戊 丙,庚,戊 癸 丁,己"_s);
    // Item for item the ten gods of the hidden stems above: 甲,丙,戊 under 寅 become 偏印,比肩,食神. The two
    // lists must keep the same order.
    QCOMPARE(texts(chart[u"hidden_ten_gods"_s]).join(u' '),
             u"偏印,比肩,食神 比肩,偏财,食神 正官 劫财,伤官"_s);
    // 丙子 lies in the ten days from 甲戌 to 癸未, which use ten of the twelve branches and leave out 申
    // and 酉.
    QCOMPARE(texts(chart[u"void_branches"_s]), (QStringList{u"申"_s, u"酉"_s}));
    // The two terms enclose the birth, in China standard time. The way to the next one also sets
    // the start of the luck further down.
    QCOMPARE(chart[u"previous_jie"_s].toObject(),
             (QJsonObject{{u"name"_s, u"立夏"_s}, {u"at"_s, u"1986-05-06T03:31"_s}}));
    QCOMPARE(chart[u"next_jie"_s].toObject(),
             (QJsonObject{{u"name"_s, u"芒种"_s}, {u"at"_s, u"1986-06-06T07:44"_s}}));
    // The eight characters of the pillars are counted, without the hidden stems: 寅 and 甲 are wood,
    // 丙, 巳, 丙 and 午 fire, 癸 and 子 water, 2 + 4 + 2 = 8. An element that does not occur is still
    // there, with 0.
    QCOMPARE(json[u"elements"_s].toObject(),
             (QJsonObject{{u"木"_s, 2}, {u"火"_s, 4}, {u"土"_s, 0}, {u"金"_s, 0}, {u"水"_s, 2}}));
    // A 丙 day: 长生 at 寅, 临官 at 巳, 帝旺 at 午, 胎 at 子. 命宫: 巳 is month 4, 午 hour 5,
    // 14 − 9 = 5, 午, and a 丙 year starts the months at 庚寅; 身宫: 4 + 7 = 11, 子, 庚子.
    QCOMPARE(texts(chart[u"stages"_s]).join(u' '), u"长生 临官 胎 帝旺"_s);
    // 胎元 is the month 癸巳 with the stem one on and the branch three on, 甲申. 胎息 joins the partners
    // of the day's 丙 and 子, which are 辛 and 丑.
    QCOMPARE(QStringList({chart[u"tai_yuan"_s].toString(), chart[u"tai_xi"_s].toString(),
                          chart[u"ming_gong"_s].toString(), chart[u"shen_gong"_s].toString()}),
             (QStringList{u"甲申"_s, u"辛丑"_s, u"甲午"_s, u"庚子"_s}));
    // Read from the month 巳, which is fire: fire is 旺, earth that it makes 相, wood that made it 休,
    // water that masters it 囚, and metal that it masters 死.
    QCOMPARE(chart[u"seasons"_s].toObject(), (QJsonObject{{u"木"_s, u"休"_s},
                                                          {u"火"_s, u"旺"_s},
                                                          {u"土"_s, u"相"_s},
                                                          {u"金"_s, u"死"_s},
                                                          {u"水"_s, u"囚"_s}}));
    // 驿马 of the 子 day on the 寅 year; 禄神 of 丙, 劫煞 of the 子 day, 亡神 and 孤辰 of the 寅
    // year on 巳; nothing on the day; 羊刃 of 丙 and 将星 of the 寅 year on 午.
    QCOMPARE(texts(chart[u"shen_sha"_s]),
             (QStringList{u"驿马"_s, u"禄神,劫煞,亡神,孤辰"_s, QString(), u"羊刃,将星"_s}));
    // The order of the array counts in this comparison. The characters stand in the order of their
    // places, and "element" is there for the 半合 alone. One pair can appear under two kinds, as 寅巳
    // does.
    QCOMPARE(chart[u"relations"_s].toArray(),
             (QJsonArray{
                 QJsonObject{{u"kind"_s, u"六冲"_s},
                             {u"places"_s, QJsonArray{u"day"_s, u"hour"_s}},
                             {u"characters"_s, u"子午"_s}},
                 QJsonObject{{u"kind"_s, u"半合"_s},
                             {u"places"_s, QJsonArray{u"year"_s, u"hour"_s}},
                             {u"characters"_s, u"寅午"_s},
                             {u"element"_s, u"火"_s}},
                 QJsonObject{{u"kind"_s, u"相刑"_s},
                             {u"places"_s, QJsonArray{u"year"_s, u"month"_s}},
                             {u"characters"_s, u"寅巳"_s}},
                 QJsonObject{{u"kind"_s, u"六害"_s},
                             {u"places"_s, QJsonArray{u"year"_s, u"month"_s}},
                             {u"characters"_s, u"寅巳"_s}},
             }));

    const QJsonObject luck = json[u"luck"_s].toObject();
    QCOMPARE(keys(luck),
             sorted({u"forward"_s, u"start"_s, u"start_moment"_s, u"pillars"_s, u"xiao_yun"_s}));
    // A man goes forward in a yang year, and 丙 is yang; the luck is therefore measured to the next
    // 节, 芒种.
    QCOMPARE(luck[u"forward"_s].toBool(), true);
    // From 11:30 on 1 June to 07:44 on 6 June are 6974 minutes. Three days count as a year, so
    // 4320 minutes are a year, 360 a month, 12 a day and one minute two hours: 6974 = 4320 + 7 ×
    // 360 + 11 × 12 + 2, hence 1 year, 7 months, 11 days and 4 hours.
    QCOMPARE(luck[u"start"_s].toObject(),
             (QJsonObject{{u"years"_s, 1}, {u"months"_s, 7}, {u"days"_s, 11}, {u"hours"_s, 4}}));
    // The span added to the standard time of birth, not to the clock time: 1986-06-01T11:30 and 1
    // year 7 months make 1988-01-01, and 11 days and 4 hours more make this.
    QCOMPARE(luck[u"start_moment"_s].toString(), u"1988-01-12T15:30"_s);
    const QJsonArray pillars = luck[u"pillars"_s].toArray();
    QCOMPARE(pillars.size(), 10);
    QJsonObject first = pillars.first().toObject();
    // Taking the years out leaves the plain fields, which can then be compared as a whole object.
    const QJsonArray first_years = first.take(u"years"_s).toArray();
    // The first luck pillar is the one after the month, 癸巳 to 甲午. The age counts the year of birth
    // as one: 1988 − 1986 + 1 = 3.
    QCOMPARE(first,
             (QJsonObject{{u"pillar"_s, u"甲午"_s}, {u"start_year"_s, 1988}, {u"start_age"_s, 3}}));
    QJsonObject last = pillars.last().toObject();
    const QJsonArray last_years = last.take(u"years"_s).toArray();
    // Nine pillars of ten years later: 1988 + 90 = 2078, 3 + 90 = 93, and nine steps from 甲午 to
    // 癸卯.
    QCOMPARE(last, (QJsonObject{
                       {u"pillar"_s, u"癸卯"_s}, {u"start_year"_s, 2078}, {u"start_age"_s, 93}}));
    // The 小运 goes from the 甲午 hour the way the luck pillars go, one step a year of age.
    QCOMPARE(first_years.size(), 10);
    // Age 3 is three steps from the hour: 乙未, 丙申, 丁酉. Age 102 is 102 steps, the same as 42 in the
    // cycle of sixty, which gives 丙子.
    QCOMPARE(first_years.first().toObject(), (QJsonObject{{u"year"_s, 1988},
                                                          {u"pillar"_s, u"戊辰"_s},
                                                          {u"age"_s, 3},
                                                          {u"xiao_yun"_s, u"丁酉"_s}}));
    QCOMPARE(last_years.last().toObject(), (QJsonObject{{u"year"_s, 2087},
                                                        {u"pillar"_s, u"丁未"_s},
                                                        {u"age"_s, 102},
                                                        {u"xiao_yun"_s, u"丙子"_s}}));
    // The years before the first luck pillar begins have their 小运 here, since no pillar's list of
    // years holds them.
    QCOMPARE(luck[u"xiao_yun"_s].toArray(),
             (QJsonArray{
                 QJsonObject{{u"year"_s, 1986}, {u"age"_s, 1}, {u"pillar"_s, u"乙未"_s}},
                 QJsonObject{{u"year"_s, 1987}, {u"age"_s, 2}, {u"pillar"_s, u"丙申"_s}},
             }));
    // No term falls within the period of this birth, so there is nothing to warn of.
    QCOMPARE(json[u"notes"_s].toArray(), QJsonArray());
}

// The day before the lunar new year of 2019, whose 午 period held 立春: the middle of the
// period is after it, and the note names both years. No sex, no luck pillars.
void TestSolarTermCommand::json_of_a_lunar_birth_without_sex() {
    const QJsonObject json =
        json_of({u"--lunar"_s, u"2018-12-30"_s, u"--period"_s, u"午"_s, u"--json"_s});
    // This would hold for a failed run too; the pillars checked next rule that out.
    QVERIFY(!json.contains(u"luck"_s));
    // The plain chart keeps 戊戌 and the twelfth month until the lunar new year, a day later. The
    // other has already changed both at 立春, 11:14, as it is cast for 12:00. Day and hour are the
    // same in both.
    QCOMPARE(texts(json[u"chart"_s][u"pillars"_s]).join(u' '), u"戊戌 乙丑 壬申 丙午"_s);
    QCOMPARE(texts(json[u"solar_term_chart"_s][u"pillars"_s]).join(u' '), u"己亥 丙寅 壬申 丙午"_s);
    // Compared with a list of one, so a second note would fail as well.
    QCOMPARE(
        texts(json[u"notes"_s]),
        QStringList{
            u"此时辰内立春（2019-02-04 11:14），年柱和月柱要看出生的确切时刻：在此之前为戊戌年乙丑月，之后为己亥年丙寅月"_s});
}

void TestSolarTermCommand::json_names_the_moment_charted_data() {
    QTest::addColumn<QStringList>("birth");
    QTest::addColumn<QJsonObject>("moment");
    QTest::newRow("summer time in Beijing") << QStringList{u"--gregorian"_s, u"1986-06-01T12:30"_s}
                                            << QJsonObject{{u"clock"_s, u"1986-06-01T12:30"_s},
                                                           {u"zone"_s, u"Asia/Shanghai"_s},
                                                           {u"china"_s, u"1986-06-01T11:30"_s}};
    // 12:30 in New York's summer time is 16:30 in Greenwich and 00:30 the next day in China. 74
    // degrees west at four minutes each take off 4:56, which gives 11:34, and the equation of time
    // adds about two minutes in early June.
    QTest::newRow("true solar time west of Greenwich")
        << QStringList{u"--gregorian"_s,      u"1986-06-01T12:30"_s, u"--zone"_s,
                       u"America/New_York"_s, u"--longitude"_s,      u"-74"_s}
        << QJsonObject{{u"clock"_s, u"1986-06-01T12:30"_s},
                       {u"zone"_s, u"America/New_York"_s},
                       {u"china"_s, u"1986-06-02T00:30"_s},
                       {u"solar_time"_s, u"1986-06-01T11:36"_s}};
    // A lunar pick is charted at the middle of its period, which is all there is to name.
    QTest::newRow("a lunar pick") << QStringList{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s,
                                                 u"午"_s}
                                  << QJsonObject{{u"china"_s, u"1986-06-01T12:00"_s}};
}

void TestSolarTermCommand::json_names_the_moment_charted() {
    QFETCH(QStringList, birth);
    QFETCH(QJsonObject, moment);
    // The whole object is compared, so "solar_time" must be missing where no longitude was given,
    // and "clock" and "zone" for a lunar pick.
    QCOMPARE(json_of(birth + QStringList{u"--json"_s})[u"birth"_s].toObject(), moment);
}

// Before 1901 Shanghai kept local mean time: the first minutes of 1900-01-31 are still the 30th
// in China standard time, and the chart by the solar terms takes them as the plain chart does.
void TestSolarTermCommand::json_of_the_first_minutes_data() {
    // Shanghai's mean time was 8:05:43 ahead of Greenwich, so 00:00 becomes 23:54:17 and 00:05
    // becomes 23:59:17 on the 30th. 00:05 is the last full minute before the date agrees again.
    QTest::addColumn<QString>("clock");
    QTest::newRow("00:00") << u"1900-01-31T00:00"_s;
    QTest::newRow("00:05") << u"1900-01-31T00:05"_s;
}

void TestSolarTermCommand::json_of_the_first_minutes() {
    QFETCH(QString, clock);
    const QJsonObject json = json_of({u"--gregorian"_s, clock, u"--json"_s});
    // Although standard time still says the 30th, the day is 甲辰, that of the 31st, in both charts,
    // with the hour 甲子. The 31st is the lunar new year, so the plain chart has 庚子.
    QCOMPARE(texts(json[u"chart"_s][u"pillars"_s]).join(u' '), u"庚子 戊寅 甲辰 甲子"_s);
    // 立春 is still some days off, so year and month stay 己亥 and 丁丑, the month that 小寒 began.
    QCOMPARE(texts(json[u"solar_term_chart"_s][u"pillars"_s]).join(u' '), u"己亥 丁丑 甲辰 甲子"_s);
    QCOMPARE(json[u"solar_term_chart"_s][u"previous_jie"_s].toObject(),
             (QJsonObject{{u"name"_s, u"小寒"_s}, {u"at"_s, u"1900-01-06T02:04"_s}}));
}

// 2026 is 丙午, a 比肩 year for the 丙 day, in the fourth luck pillar, 丁酉 (2018 to 2027).
void TestSolarTermCommand::json_of_a_year_in_question() {
    const QJsonObject json = json_of({u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--sex"_s, u"男"_s,
                                      u"--json"_s, u"--year"_s, u"2026"_s});
    QJsonObject year = json[u"year"_s].toObject();
    // The two long lists are taken out and checked on their own; what is left is compared as a
    // whole.
    const QJsonArray months = year.take(u"months"_s).toArray();
    const QJsonArray relations = year.take(u"relations"_s).toArray();
    QCOMPARE(year, (QJsonObject{{u"year"_s, 2026},
                                {u"pillar"_s, u"丙午"_s},
                                {u"ten_god"_s, u"比肩"_s},
                                {u"nayin"_s, u"天河水"_s},
                                {u"luck_pillar"_s, u"丁酉"_s}}));
    // The months run from 立春 to the next 立春, so the last of them begins in January of the
    // following year.
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.first().toObject(), (QJsonObject{{u"jie"_s, u"立春"_s},
                                                     {u"at"_s, u"2026-02-04T04:02"_s},
                                                     {u"pillar"_s, u"庚寅"_s},
                                                     {u"ten_god"_s, u"偏财"_s}}));
    QCOMPARE(months.last().toObject(), (QJsonObject{{u"jie"_s, u"小寒"_s},
                                                    {u"at"_s, u"2027-01-05T22:10"_s},
                                                    {u"pillar"_s, u"辛丑"_s},
                                                    {u"ten_god"_s, u"正财"_s}}));
    // One line for each relation: kind, characters, places, element. A relation without an element
    // leaves the last part empty, which is why most expected texts end in a space.
    QStringList seen;
    for (const QJsonValue& relation : relations)
        seen.append(relation[u"kind"_s].toString() + u' ' + relation[u"characters"_s].toString() +
                    u' ' + texts(relation[u"places"_s]).join(u',') + u' ' +
                    relation[u"element"_s].toString());
    // The relations here all involve the year or the luck pillar; those within the birth chart
    // alone, such as 寅巳, are not repeated. One entry can hold more than two places: 子 of the day
    // meets 午 of the hour and of the year in a single 六冲.
    QCOMPARE(
        seen,
        (QStringList{u"相冲 癸丁 month,luck_pillar "_s, u"六冲 子午午 day,hour,year_pillar "_s,
                     u"半合 寅午午 year,hour,year_pillar 火"_s, u"半合 巳酉 month,luck_pillar 金"_s,
                     u"自刑 午午 hour,year_pillar "_s, u"破 子酉 day,luck_pillar "_s}));
}

// The luck pillar in force: none before the first begins (1988) or without the sex, the first
// from its first year, the last to its tenth.
void TestSolarTermCommand::luck_in_a_year_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("luck");
    // The luck of this birth covers 1988 to 2087, ten pillars of ten years; the rows take both
    // ends and the year just outside each.
    const QStringList man{u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--sex"_s, u"男"_s};
    QTest::newRow("before the first") << man + QStringList{u"--year"_s, u"1987"_s} << QString();
    QTest::newRow("the first year") << man + QStringList{u"--year"_s, u"1988"_s} << u"甲午"_s;
    QTest::newRow("the last year") << man + QStringList{u"--year"_s, u"2087"_s} << u"癸卯"_s;
    QTest::newRow("after the last") << man + QStringList{u"--year"_s, u"2088"_s} << QString();
    // The direction of the luck depends on the sex, so without it there are no pillars to choose
    // from.
    QTest::newRow("without a sex")
        << QStringList{u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--year"_s, u"2026"_s}
        << QString();
}

void TestSolarTermCommand::luck_in_a_year() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, luck);
    const QJsonObject year = json_of(arguments + QStringList{u"--json"_s})[u"year"_s].toObject();
    // Shows that the run gave a year at all; otherwise the rows that expect no luck pillar would
    // pass on an empty object.
    QCOMPARE(year[u"months"_s].toArray().size(), 12);
    // Where no pillar is in force the key is left out, not written with an empty text.
    QCOMPARE(year.contains(u"luck_pillar"_s), !luck.isEmpty());
    QCOMPARE(year[u"luck_pillar"_s].toString(), luck);
}

// Born a day before 小寒 of 1990 in a 己巳 year, a woman's luck goes forward and begins after
// five months, in the year of birth: no year before it is a 小运 year of its own, and the first
// luck pillar's years start at the age of one, the 庚午 hour one step on.
void TestSolarTermCommand::luck_from_the_year_of_birth() {
    const QJsonObject json = json_of({u"--gregorian"_s, u"1990-01-04T12:00"_s, u"--sex"_s, u"女"_s,
                                      u"--json"_s, u"--year"_s, u"1990"_s});
    QCOMPARE(texts(json[u"solar_term_chart"_s][u"pillars"_s]).join(u' '), u"己巳 丙子 己巳 庚午"_s);
    const QJsonObject luck = json[u"luck"_s].toObject();
    // The start falls in the calendar year of birth, which is the case this test is for.
    QCOMPARE(luck[u"start_moment"_s].toString(), u"1990-06-27T06:00"_s);
    QCOMPARE(luck[u"xiao_yun"_s].toArray(), QJsonArray());
    const QJsonObject first = luck[u"pillars"_s].toArray().first().toObject();
    // One step on from the month 丙子, as the luck goes forward.
    QCOMPARE(first[u"pillar"_s].toString(), u"丁丑"_s);
    QCOMPARE(first[u"start_year"_s].toInt(), 1990);
    // The year 1990 is 庚午, though the birth before 立春 still has 己巳. That the hour is 庚午 too is
    // chance; the 小运 is counted from the hour.
    QCOMPARE(first[u"years"_s].toArray().first().toObject(),
             (QJsonObject{{u"year"_s, 1990},
                          {u"pillar"_s, u"庚午"_s},
                          {u"age"_s, 1},
                          {u"xiao_yun"_s, u"辛未"_s}}));
    // The luck begins in June, but the pillar holds for the whole calendar year in which it
    // starts.
    QCOMPARE(json[u"year"_s][u"luck_pillar"_s].toString(), u"丁丑"_s);
}

// The whole chart as text, from a birth given and from the case it was saved as, against the
// text a reader checked once: the columns line up, every part is there.
void TestSolarTermCommand::paipan_data() {
    QTest::addColumn<bool>("from_case");
    QTest::newRow("a birth given") << false;
    QTest::newRow("a case") << true;
}

void TestSolarTermCommand::paipan() {
    QFETCH(bool, from_case);
    // The path is a string literal defined by the build, as QStringLiteral requires. The file is
    // opened without the text flag, so its line ends are compared as they are.
    QFile fixture(QStringLiteral(VARNEL_PAIPAN_FIXTURE));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QStringList birth{u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--sex"_s, u"男"_s};
    const QStringList year{u"--paipan"_s, u"--year"_s, u"2026"_s};
    // The case has to be saved by a run of its own before it can be read back. It lasts for the
    // second run because init() makes a new directory between rows, not between runs.
    if (from_case) QCOMPARE(run(birth + QStringList{u"--save-case"_s, u"丙寅男"_s}).status, 0);
    const Ending ending =
        run(from_case ? QStringList{u"--case"_s, u"丙寅男"_s} + year : birth + year);
    // The error text is checked before the status, so a failure shows what the program said.
    QCOMPARE(ending.err, QString());
    QCOMPARE(ending.status, 0);
    QCOMPARE(QString::fromUtf8(ending.out), QString::fromUtf8(fixture.readAll()));
}

void TestSolarTermCommand::solar_terms_of_a_year() {
    const Ending ending = run({u"--solar-terms"_s, u"2026"_s});
    QCOMPARE(ending.status, 0);
    QCOMPARE(ending.err, QString());
    const QStringList lines = QString::fromUtf8(ending.out).split(u'\n');
    // 24 terms, and the empty piece that split() leaves after the last line end.
    QCOMPARE(lines.size(), 25);  // and the last line end
    // The list follows the calendar year and so opens with 小寒 in January; 立春, which begins the
    // year of the pillars, is third.
    QCOMPARE(lines[0], u"小寒 2026-01-05 16:23"_s);
    QCOMPARE(lines[2], u"立春 2026-02-04 04:02"_s);
    QCOMPARE(lines[23], u"冬至 2026-12-22 04:50"_s);
    QCOMPARE(lines[24], QString());
}

void TestSolarTermCommand::refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    // A valid birth, so that a row built on it is refused for the options added to it.
    const QStringList birth{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s};
    QTest::newRow("sex neither") << birth + QStringList{u"--sex"_s, u"M"_s}
                                 << u"性别“M”不对，--sex 只能是“男”或“女”！"_s;
    // Written with the equals sign, so that the empty value arrives together with its option in
    // one argument.
    QTest::newRow("sex empty") << birth + QStringList{u"--sex="_s}
                               << u"性别“”不对，--sex 只能是“男”或“女”！"_s;
    QTest::newRow("sex without a birth")
        << QStringList{u"--sex"_s, u"女"_s}
        << u"--sex 和 --json 需要 --lunar 或 --gregorian 给出出生时间。"_s;
    QTest::newRow("json with report") << birth + QStringList{u"--json"_s, u"--report"_s}
                                      << u"--json 和 --report 只能用其中一个。"_s;
    QTest::newRow("terms with a birth")
        << birth + QStringList{u"--solar-terms"_s, u"2026"_s} << u"--solar-terms 只能单独使用。"_s;
    // 1899 and 2101 are the nearest years outside the range, here and for --year below; the two
    // options have messages of their own.
    QTest::newRow("terms before 1900") << QStringList{u"--solar-terms"_s, u"1899"_s}
                                       << u"年份“1899”不对，节气只能列公历1900年至2100年的！"_s;
    QTest::newRow("terms after 2100") << QStringList{u"--solar-terms"_s, u"2101"_s}
                                      << u"年份“2101”不对，节气只能列公历1900年至2100年的！"_s;
    QTest::newRow("year before 1900") << birth + QStringList{u"--json"_s, u"--year"_s, u"1899"_s}
                                      << u"年份“1899”不对，--year 只能是公历1900年至2100年！"_s;
    QTest::newRow("year after 2100") << birth + QStringList{u"--paipan"_s, u"--year"_s, u"2101"_s}
                                     << u"年份“2101”不对，--year 只能是公历1900年至2100年！"_s;
    // Digits followed by other text are refused; the number at the front is not taken for the
    // year.
    QTest::newRow("year of no number") << birth + QStringList{u"--json"_s, u"--year"_s, u"26年"_s}
                                       << u"年份“26年”不对，--year 只能是公历1900年至2100年！"_s;
    // Both options lack a birth here, and the message is the one for --year, not the one for --sex
    // and --json above.
    QTest::newRow("year without a chart")
        << QStringList{u"--year"_s, u"2026"_s, u"--json"_s}
        << u"--year 需要 --lunar、--gregorian 或 --case 给出出生时间。"_s;
    QTest::newRow("year with the two lines") << birth + QStringList{u"--year"_s, u"2026"_s}
                                             << u"--year 只能与 --json 或 --paipan 一起用。"_s;
    // Two rules are broken, as --year has no birth either; the one for --solar-terms is reported.
    QTest::newRow("year with the terms")
        << QStringList{u"--solar-terms"_s, u"2026"_s, u"--year"_s, u"2026"_s}
        << u"--solar-terms 只能单独使用。"_s;
    QTest::newRow("paipan without a chart")
        << QStringList{u"--paipan"_s}
        << u"--paipan 需要 --lunar、--gregorian 或 --case 给出出生时间。"_s;
    QTest::newRow("paipan with json") << birth + QStringList{u"--paipan"_s, u"--json"_s}
                                      << u"--paipan、--json 只能用其中一个。"_s;
    QTest::newRow("paipan with the list of cases")
        << QStringList{u"--cases"_s, u"--paipan"_s} << u"--paipan 不能与 --cases 一起用。"_s;
    QTest::newRow("terms of no number")
        << QStringList{u"--solar-terms"_s, u"二〇二六"_s}
        << u"年份“二〇二六”不对，节气只能列公历1900年至2100年的！"_s;
}

void TestSolarTermCommand::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Ending ending = run(arguments);
    // The ending is compared as a whole with the one console_test::refusal() builds from the
    // message.
    QCOMPARE(ending, console_test::refusal(err));
}

// Makes a main() with a QCoreApplication, so the test needs no display. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSolarTermCommand)
#include "tst_solar_term_command.moc"
