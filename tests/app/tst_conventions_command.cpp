// The two 子时 rules and the two counts of the luck start, the chart on the other side of each
// edge, and the times of four pillars, from the real program on the console.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/console_run.h"

using namespace Qt::StringLiterals;

using console_test::Ending;

namespace {
// The expected rows hold pillars as one line, so a list is compared as text. A key that is absent
// or no array reads as an empty list and gives an empty string, which matches no row of pillars.
QString joined(const QJsonValue& list) {
    QStringList texts;
    for (const QJsonValue& item : list.toArray()) texts.append(item.toString());
    return texts.join(u' ');
}

// Gives the 子时 rule first, then the count, as in "next-day minutes". Without the conventions
// object the result is a lone blank, which no expected value equals.
QString conventions_of(const QJsonObject& json) {
    const QJsonObject conventions = json[u"conventions"_s].toObject();
    return conventions[u"zi_hour"_s].toString() + u' ' + conventions[u"qiyun"_s].toString();
}

// "立春|出生时间若早于 …|癸卯 乙丑 戊戌 庚申", one an alternative.
QStringList alternatives_of(const QJsonObject& json) {
    QStringList found;
    // The order of the array is kept, so a row with two alternatives also fixes which of them
    // comes first.
    for (const QJsonValue& item : json[u"alternatives"_s].toArray()) {
        const QJsonObject alternative = item.toObject();
        // The pillars come in twice, once inside the note's sentence and once from the array, so a
        // row fails when the sentence and the list disagree.
        found.append(alternative[u"reason"_s].toString() + u'|' +
                     alternative[u"note"_s].toString() + u'|' + joined(alternative[u"pillars"_s]));
    }
    return found;
}
}  // namespace

// Qt Test runs each slot that has a _data partner once for every row of it, and calls init before
// each run. The charts are read from --json, while the terminal's chart, the stretches of
// --find-pillars and the refusals are read from the raw output.
class TestConventionsCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void conventions_data();
    void conventions();
    void case_shown_by_another_rule();
    void alternatives_data();
    void alternatives();
    void paipan_names_them();
    void find_pillars_data();
    void find_pillars();
    void find_pillars_as_json();
    void refused_data();
    void refused();

private:
    // Needs the folder that init makes: work_ is null until then. Runs within one test share the
    // folder, which is how a case saved by one is found by the next.
    Ending run(const QStringList& arguments) const {
        return console_test::run_varnel(work_->path(), arguments);
    }
    // A run that fails and output that is no JSON object both come back as an empty object. A
    // caller that expects something empty must therefore check for that separately.
    QJsonObject json_of(const QStringList& arguments) const {
        const Ending ending = run(arguments + QStringList{u"--json"_s});
        if (ending.status != 0) return {};
        return QJsonDocument::fromJson(ending.out).object();
    }

    std::unique_ptr<QTemporaryDir> work_;
};

// A new folder for every test and every row, so no saved case or other file carries over.
// Replacing the pointer destroys the previous QTemporaryDir, which removes its folder.
void TestConventionsCommand::init() {
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
}

// A man born 1990-03-12 23:30 (a yang year) counts forward to 清明 1990-04-05 09:13: to the minute
// 7 years 9 months 18 days 14 hours, from 1997-12-31; by dates and 时辰 7 years 8 months 60 days,
// from 1998-01-11, so his first luck pillar begins a year later. 晚子时 keeps 1990-03-12's own day
// 丙子 where 23:00换日 takes the 13th's 丁丑; the hour is 庚子 either way. 小寒 2019 falls at
// 2019-01-05 23:39: a birth at 23:45 has the new month under both rules, and the hour 壬子 of
// the 癸卯 day that 23:00换日 takes. She counts back six minutes to it: twelve hours to the
// minute, nothing by dates and 时辰, both in the last 时辰 of the 5th.
void TestConventionsCommand::conventions_data() {
    // Three days count as one year, so a day is four months, a 时辰 ten days and a minute two hours.
    // The man's 23 days 9 hours 43 minutes are 33703 minutes: 7 years take 30240, 9 months 3240,
    // 18 days 216, and the 7 left make 14 hours.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("conventions");
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("start_moment");
    QTest::addColumn<int>("first_luck_year");

    // Neither convention is named here, so the first row fixes the defaults, and the rows that
    // name a default must give the very same values.
    const QStringList man = {u"--gregorian"_s, u"1990-03-12T23:30"_s, u"--sex"_s, u"男"_s};
    QTest::newRow("defaults") << man << u"next-day minutes"_s << u"庚午 己卯 丁丑 庚子"_s
                              << u"1997-12-31T13:30"_s << 1997;
    QTest::newRow("next-day named")
        << man + QStringList{u"--zi-hour"_s, u"next-day"_s} << u"next-day minutes"_s
        << u"庚午 己卯 丁丑 庚子"_s << u"1997-12-31T13:30"_s << 1997;
    // Only the day pillar differs from the first row: the 子时 rule leaves the luck start alone,
    // because the distance in minutes to the term is the same.
    QTest::newRow("same-day") << man + QStringList{u"--zi-hour"_s, u"same-day"_s}
                              << u"same-day minutes"_s << u"庚午 己卯 丙子 庚子"_s
                              << u"1997-12-31T13:30"_s << 1997;
    // 7 years 8 months 60 days stand for 23 days and six 时辰: 23 times four months is 92 months,
    // and six times ten days is 60 days.
    QTest::newRow("by days") << man + QStringList{u"--qiyun"_s, u"days"_s} << u"next-day days"_s
                             << u"庚午 己卯 丁丑 庚子"_s << u"1998-01-11T23:30"_s << 1998;
    QTest::newRow("minutes named")
        << man + QStringList{u"--qiyun"_s, u"minutes"_s} << u"next-day minutes"_s
        << u"庚午 己卯 丁丑 庚子"_s << u"1997-12-31T13:30"_s << 1997;
    // 立春 2019 is still to come, so the year is 戊戌, a yang year, in which a woman counts back to
    // the term before. From 23:45 to 23:39 is six minutes, so the start falls twelve hours later,
    // at 11:45 the next day.
    const QStringList xiaohan = {u"--gregorian"_s, u"2019-01-05T23:45"_s, u"--sex"_s, u"女"_s};
    QTest::newRow("小寒 at 23:39, next-day")
        << xiaohan << u"next-day minutes"_s << u"戊戌 乙丑 癸卯 壬子"_s << u"2019-01-06T11:45"_s
        << 2019;
    QTest::newRow("小寒 at 23:39, same-day")
        << xiaohan + QStringList{u"--zi-hour"_s, u"same-day"_s} << u"same-day minutes"_s
        << u"戊戌 乙丑 壬寅 壬子"_s << u"2019-01-06T11:45"_s << 2019;
    // A count of nothing leaves the start at the moment of birth itself.
    QTest::newRow("小寒 at 23:39, by days")
        << xiaohan + QStringList{u"--qiyun"_s, u"days"_s} << u"next-day days"_s
        << u"戊戌 乙丑 癸卯 壬子"_s << u"2019-01-05T23:45"_s << 2019;
}

void TestConventionsCommand::conventions() {
    QFETCH(QStringList, arguments);
    const QJsonObject json = json_of(arguments);
    // Stops a failed run here, before its empty object shows up as a misleading mismatch in the
    // conventions.
    QVERIFY(!json.isEmpty());
    QTEST(conventions_of(json), "conventions");
    const QJsonObject chart = json[u"solar_term_chart"_s].toObject();
    QTEST(joined(chart[u"pillars"_s]), "pillars");
    const QJsonObject luck = json[u"luck"_s].toObject();
    QTEST(luck[u"start_moment"_s].toString(), "start_moment");
    // With no luck pillars first() is undefined and the year reads as 0, which no row expects.
    QTEST(luck[u"pillars"_s].toArray().first()[u"start_year"_s].toInt(), "first_luck_year");
}

// A case keeps the conventions it was charted with; the options show it by another for once.
void TestConventionsCommand::case_shown_by_another_rule() {
    // Saved without naming a convention, so the case holds the defaults. The status is checked
    // because every step below needs the case to exist.
    QCOMPARE(run({u"--gregorian"_s, u"1990-03-12T23:30"_s, u"--save-case"_s, u"甲"_s}).status, 0);
    const QJsonObject other =
        json_of({u"--case"_s, u"甲"_s, u"--zi-hour"_s, u"same-day"_s, u"--qiyun"_s, u"days"_s});
    QCOMPARE(conventions_of(other), u"same-day days"_s);
    QCOMPARE(joined(other[u"solar_term_chart"_s][u"pillars"_s]), u"庚午 己卯 丙子 庚子"_s);
    // Must come after the run with the other rules: only then does it show that the options did
    // not rewrite the saved case.
    const QJsonObject kept = json_of({u"--case"_s, u"甲"_s});
    QCOMPARE(conventions_of(kept), u"next-day minutes"_s);
    QCOMPARE(joined(kept[u"solar_term_chart"_s][u"pillars"_s]), u"庚午 己卯 丁丑 庚子"_s);
}

// 立春 2024 at 16:27, 惊蛰 at 2024-03-05 10:23 (Beijing time), each with a birth on either side
// and on the term's own minute, which counts as after it; 13:00 ends the 午 period. Summer time in
// China ended on 1986-09-14 at 02:00, which showed 01:00-01:59 twice; lunar 2018-12-30 午 holds
// 立春 2019 at 11:14.
void TestConventionsCommand::alternatives_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("alternatives");

    // Gives the clock time alone, so the rows run under the default conventions unless they add an
    // option.
    const auto at = [](const QString& moment) { return QStringList{u"--gregorian"_s, moment}; };
    QTest::newRow("立春, before") << at(u"2024-02-04T16:20"_s)
                                  << QStringList{
                                         u"立春|出生时间若不早于 2024-02-04 16:27，八字为 "
                                         u"甲辰 丙寅 戊戌 庚申|甲辰 丙寅 戊戌 庚申"_s};
    // On the minute itself the chart already has the new year and month, so the alternative is the
    // old pair 癸卯 乙丑, worded 早于 where the row before has 不早于.
    QTest::newRow("立春, on its minute")
        << at(u"2024-02-04T16:27"_s)
        << QStringList{
               u"立春|出生时间若早于 2024-02-04 16:27，八字为 癸卯 乙丑 戊戌 庚申|癸卯 "
               u"乙丑 戊戌 庚申"_s};
    QTest::newRow("立春, ten minutes after")
        << at(u"2024-02-04T16:37"_s)
        << QStringList{
               u"立春|出生时间若早于 2024-02-04 16:27，八字为 癸卯 乙丑 戊戌 庚申|癸卯 "
               u"乙丑 戊戌 庚申"_s};
    // Eleven minutes after the term, one more than the row above, and nothing is offered. The two
    // rows together hold the reach at ten minutes.
    QTest::newRow("立春, out of reach") << at(u"2024-02-04T16:38"_s) << QStringList{};
    // A 节 other than 立春 changes the month pillar alone: 丙寅 becomes 丁卯, and the year stays 甲辰.
    QTest::newRow("节, before") << at(u"2024-03-05T10:20"_s)
                                << QStringList{
                                       u"节|出生时间若不早于 2024-03-05 10:23，八字为 甲辰 "
                                       u"丁卯 戊辰 丁巳|甲辰 丁卯 戊辰 丁巳"_s};
    QTest::newRow("节, after") << at(u"2024-03-05T10:30"_s)
                               << QStringList{
                                      u"节|出生时间若早于 2024-03-05 10:23，八字为 甲辰 "
                                      u"丙寅 戊辰 丁巳|甲辰 丙寅 戊辰 丁巳"_s};
    QTest::newRow("时辰, before") << at(u"2024-06-01T12:52"_s)
                                  << QStringList{
                                         u"时辰|出生时间若不早于 2024-06-01 13:00，八字为 "
                                         u"甲辰 己巳 丙申 乙未|甲辰 己巳 丙申 乙未"_s};
    QTest::newRow("时辰, after") << at(u"2024-06-01T13:05"_s)
                                 << QStringList{
                                        u"时辰|出生时间若早于 2024-06-01 13:00，八字为 "
                                        u"甲辰 己巳 丙申 甲午|甲辰 己巳 丙申 甲午"_s};
    // At 23:30 the 23:00 edge is half an hour away, so only the 子时 rule gives another chart. The
    // hour is 甲子 under both rules, since its stem comes from the next day, 己亥, either way.
    QTest::newRow("子时, next-day")
        << at(u"2024-02-04T23:30"_s)
        << QStringList{u"子时|若按晚子时，八字为 甲辰 丙寅 戊戌 甲子|甲辰 丙寅 戊戌 甲子"_s};
    QTest::newRow("子时, same-day")
        << at(u"2024-02-04T23:30"_s) + QStringList{u"--zi-hour"_s, u"same-day"_s}
        << QStringList{u"子时|若按23:00换日，八字为 甲辰 丙寅 己亥 甲子|甲辰 丙寅 己亥 甲子"_s};
    // Five minutes past 23:00 both doubts hold at once: the birth may belong to the 亥 hour, or the
    // day may change under the other rule. Each alternative changes one thing only and keeps
    // same-day for the first.
    QTest::newRow("时辰 and 子时 at 23:05")
        << at(u"2024-02-04T23:05"_s) + QStringList{u"--zi-hour"_s, u"same-day"_s}
        << QStringList{
               u"时辰|出生时间若早于 2024-02-04 23:00，八字为 甲辰 丙寅 戊戌 癸亥|甲辰 "
               u"丙寅 戊戌 癸亥"_s,
               u"子时|若按23:00换日，八字为 甲辰 丙寅 己亥 甲子|甲辰 丙寅 己亥 甲子"_s};
    // The first 01:30 is summer time, 00:30 by standard time and so in the 子 hour. The second is
    // standard time and in the 丑 hour, hence the other hour pillar 己丑.
    QTest::newRow("夏令时, the clock shown twice")
        << at(u"1986-09-14T01:30"_s)
        << QStringList{
               u"夏令时|该钟点出现过两次（时钟在此拨回），若是后一次，八字为 丙寅 丁酉 "
               u"辛酉 己丑|丙寅 丁酉 辛酉 己丑"_s};
    QTest::newRow("夏令时, the clock shown once") << at(u"1986-09-14T03:30"_s) << QStringList{};
    // A lunar birth gives a period and no minute, so the term counts wherever it falls between
    // 11:00 and 13:00. The chart is the one after the term and the alternative the one before.
    QTest::newRow("时辰内交节")
        << QStringList{u"--lunar"_s, u"2018-12-30"_s, u"--period"_s, u"午"_s}
        << QStringList{
               u"时辰内交节|时辰内 2019-02-04 11:14 交立春，出生时间若早于此，八字为 戊戌 "
               u"乙丑 壬申 丙午|戊戌 乙丑 壬申 丙午"_s};
    // 巳 ends at 11:00, before the term at 11:14, so no moment of the period lies on its other
    // side.
    QTest::newRow("时辰内交节, the period before")
        << QStringList{u"--lunar"_s, u"2018-12-30"_s, u"--period"_s, u"巳"_s} << QStringList{};
}

void TestConventionsCommand::alternatives() {
    QFETCH(QStringList, arguments);
    const QJsonObject json = json_of(arguments);
    // A failed run and a chart without alternatives both give an empty list. Requiring the key
    // keeps the rows that expect none from passing on a failed run.
    QVERIFY(json.contains(u"alternatives"_s));
    QTEST(alternatives_of(json), "alternatives");
}

// The terminal's chart says the same: the other chart under the pillars, the conventions that are
// not the defaults by the 节.
void TestConventionsCommand::paipan_names_them() {
    // 16:30 is three minutes after 立春, within reach of the other chart, and same-day is not the
    // default, so both extra lines must appear.
    const Ending ending = run(
        {u"--gregorian"_s, u"2024-02-04T16:30"_s, u"--paipan"_s, u"--zi-hour"_s, u"same-day"_s});
    QCOMPARE(ending.status, 0);
    const QStringList lines = QString::fromUtf8(ending.out).split(u'\n');
    QVERIFY(lines.contains(
        u"【另一八字】出生时间若早于 2024-02-04 16:27，八字为 癸卯 乙丑 戊戌 庚申"_s));
    // One convention off its default brings out the whole line, with the count of the luck start
    // named too although it is the default.
    QVERIFY(lines.contains(u"子时：晚子时　起运：按分钟折算"_s));
    const Ending by_default = run({u"--gregorian"_s, u"2024-02-04T16:38"_s, u"--paipan"_s});
    QCOMPARE(by_default.status, 0);
    // Searched in the whole output and not by line, so the words may not turn up even as part of a
    // longer line.
    QVERIFY(!QString::fromUtf8(by_default.out).contains(u"【另一八字】"_s));
    QVERIFY(!QString::fromUtf8(by_default.out).contains(u"子时："_s));
}

// 立春 2024 at 16:27 cuts the 申 hour of 2024-02-04; 甲子 years' 寅 months (1924, 1984, 2044) have
// no 甲寅 day. Under 晚子时 the late 子 hour 23:00-24:00 belongs to the date before.
void TestConventionsCommand::find_pillars_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("err");

    // Each line of the output is one stretch, its start and its end. The 申 hour runs from 15:00 to
    // 17:00, but before 16:27 on 2024-02-04 the year is still 癸卯, so the last stretch starts
    // there.
    const QStringList find = {u"--find-pillars"_s, u"甲辰 丙寅 戊戌 庚申"_s};
    QTest::newRow("cut by 立春") << find << 0
                                 << QByteArray(
                                        "1904-03-05T15:00 1904-03-05T17:00\n"
                                        "1964-02-19T15:00 1964-02-19T17:00\n"
                                        "2024-02-04T16:27 2024-02-04T17:00\n")
                                 << QString();
    QTest::newRow("blanks around")
        << QStringList{u"--find-pillars"_s, u"  甲辰  丙寅 戊戌 庚申 "_s} << 0
        << QByteArray(
               "1904-03-05T15:00 1904-03-05T17:00\n"
               "1964-02-19T15:00 1964-02-19T17:00\n"
               "2024-02-04T16:27 2024-02-04T17:00\n")
        << QString();
    // The stem 甲 of this hour belongs to the day after 戊戌, so only the late 子 hour fits, and each
    // stretch ends at 00:00 of the next date.
    QTest::newRow("late 子 under same-day")
        << QStringList{u"--find-pillars"_s, u"甲辰 丙寅 戊戌 甲子"_s, u"--zi-hour"_s, u"same-day"_s}
        << 0
        << QByteArray(
               "1904-03-05T23:00 1904-03-06T00:00\n"
               "1964-02-19T23:00 1964-02-20T00:00\n"
               "2024-02-04T23:00 2024-02-05T00:00\n")
        << QString();
    // Status 2 is for pillars that cannot stand together or are badly written; status 1, further
    // down, is for a sound set that no date in the range has.
    QTest::newRow("month stem") << QStringList{u"--find-pillars"_s, u"甲辰 戊寅 戊戌 庚申"_s} << 2
                                << QByteArray() << u"月柱戊寅与年柱甲辰不相配：甲年的寅月是丙寅"_s;
    QTest::newRow("hour stem") << QStringList{u"--find-pillars"_s, u"甲辰 丙寅 戊戌 壬申"_s} << 2
                               << QByteArray() << u"时柱壬申与日柱戊戌不相配：戊日的申时是庚申"_s;
    // The same four pillars as in the row before: without same-day a 戊 day has only the 子 hour 壬子,
    // so they are refused and not searched for.
    QTest::newRow("late 子 stem under next-day")
        << QStringList{u"--find-pillars"_s, u"甲辰 丙寅 戊戌 甲子"_s} << 2 << QByteArray()
        << u"时柱甲子与日柱戊戌不相配：戊日的子时是壬子"_s;
    QTest::newRow("absent") << QStringList{u"--find-pillars"_s, u"甲子 丙寅 甲寅 甲子"_s} << 1
                            << QByteArray() << u"1900至2100年间没有这样的八字"_s;
    // With --json too, finding nothing leaves standard output empty, without even an empty array.
    QTest::newRow("absent, as JSON")
        << QStringList{u"--find-pillars"_s, u"甲子 丙寅 甲寅 甲子"_s, u"--json"_s} << 1
        << QByteArray() << u"1900至2100年间没有这样的八字"_s;
    QTest::newRow("not four pillars")
        << QStringList{u"--find-pillars"_s, u"甲辰 丙寅 戊戌"_s} << 2 << QByteArray()
        << u"八字“甲辰 丙寅 戊戌”不对，--find-pillars 要写年、月、日、时四柱，以空格分隔，如“甲辰 "
           u"丙寅 戊戌 庚申”！"_s;
}

void TestConventionsCommand::find_pillars() {
    QFETCH(QStringList, arguments);
    const Ending ending = run(arguments);
    // Checked first, since an exit status means nothing after a crash.
    QCOMPARE(ending.how, QProcess::NormalExit);
    QTEST(ending.status, "status");
    QTEST(ending.out, "out");
    QFETCH(QString, err);
    // The rows leave out the line end, which is added here only where a message is expected;
    // otherwise standard error must be wholly empty.
    QCOMPARE(ending.err, err.isEmpty() ? QString() : err + u'\n');
}

// The stretches as JSON: the same three, each {from, to}.
void TestConventionsCommand::find_pillars_as_json() {
    const Ending ending = run({u"--find-pillars"_s, u"甲辰 丙寅 戊戌 庚申"_s, u"--json"_s});
    QCOMPARE(ending.status, 0);
    QCOMPARE(ending.err, QString());
    const QJsonArray list = QJsonDocument::fromJson(ending.out).array();
    // Makes sure there is a last element before it is read below.
    QCOMPARE(list.size(), 3);
    // The whole object is compared, so a further key beside from and to would fail as well.
    QCOMPARE(list.last().toObject(),
             (QJsonObject{{u"from"_s, u"2024-02-04T16:27"_s}, {u"to"_s, u"2024-02-04T17:00"_s}}));
}

void TestConventionsCommand::refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");

    // A birth that is valid by itself, so the refusal can come only from what a row adds.
    const QStringList chart = {u"--gregorian"_s, u"1990-03-12T23:30"_s};
    QTest::newRow("a 子时 rule there is none of")
        << chart + QStringList{u"--zi-hour"_s, u"late"_s}
        << u"子时算法“late”不对，--zi-hour 只能是“next-day”或“same-day”！"_s;
    QTest::newRow("a count there is none of")
        << chart + QStringList{u"--qiyun"_s, u"hours"_s}
        << u"起运折算“hours”不对，--qiyun 只能是“minutes”或“days”！"_s;
    QTest::newRow("a rule without a chart")
        << QStringList{u"--cases"_s, u"--zi-hour"_s, u"same-day"_s}
        << u"--zi-hour 只能与 --lunar、--gregorian、--case 或 --find-pillars 一起用。"_s;
    QTest::newRow("the terms by a rule")
        << QStringList{u"--solar-terms"_s, u"2024"_s, u"--qiyun"_s, u"days"_s}
        << u"--qiyun 只能与 --lunar、--gregorian、--case 或 --find-pillars 一起用。"_s;
    QTest::newRow("pillars with a birth")
        << chart + QStringList{u"--find-pillars"_s, u"甲辰 丙寅 戊戌 庚申"_s}
        << u"--find-pillars 不能与 --gregorian 一起用。"_s;
    // --sex is named in a request for pillars, which has no birth for it to belong to; the line
    // names the request first and the option second.
    QTest::newRow("pillars with a sex")
        << QStringList{u"--find-pillars"_s, u"甲辰 丙寅 戊戌 庚申"_s, u"--sex"_s, u"男"_s}
        << u"--find-pillars 不能与 --sex 一起用。"_s;
    QTest::newRow("pillars in a folder")
        << QStringList{u"--find-pillars"_s, u"甲辰 丙寅 戊戌 庚申"_s, u"--user-data"_s}
        << u"--find-pillars 不能与 --user-data 一起用。"_s;
}

// One line on standard error, status 2, nothing on standard output.
void TestConventionsCommand::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const Ending ending = run(arguments);
    // Compares the whole ending at once, so a right message with a wrong status or with stray
    // output still fails.
    QCOMPARE(ending, console_test::refusal(line));
}

QTEST_GUILESS_MAIN(TestConventionsCommand)
#include "tst_conventions_command.moc"
