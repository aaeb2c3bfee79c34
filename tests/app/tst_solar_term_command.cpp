// The chart by the solar terms on the console, from the real program: --json with and without
// --sex, --solar-terms, and the refusals of what does not fit.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/console_run.h"

using namespace Qt::StringLiterals;

using console_test::Ending;

namespace {
QStringList keys(const QJsonObject& object) {
    QStringList names = object.keys();
    names.sort();
    return names;
}

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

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

class TestSolarTermCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void json_of_a_gregorian_birth();
    void json_of_a_lunar_birth_without_sex();
    void json_names_the_moment_charted_data();
    void json_names_the_moment_charted();
    void json_of_the_first_minutes_data();
    void json_of_the_first_minutes();
    void solar_terms_of_a_year();
    void refused_data();
    void refused();

private:
    Ending run(const QStringList& arguments) const {
        return console_test::run_varnel(work_->path(), arguments);
    }
    QJsonObject json_of(const QStringList& arguments) const {
        const Ending ending = run(arguments);
        if (ending.status != 0 || !ending.err.isEmpty()) return {};
        return QJsonDocument::fromJson(ending.out).object();
    }

    std::unique_ptr<QTemporaryDir> work_;
};

void TestSolarTermCommand::init() {
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
}

// Summer time: 11:30 standard time; a man in a yang year, forward to 芒种.
void TestSolarTermCommand::json_of_a_gregorian_birth() {
    const QJsonObject json =
        json_of({u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--sex"_s, u"男"_s, u"--json"_s});
    QCOMPARE(keys(json),
             sorted({u"lunar"_s, u"period"_s, u"birth"_s, u"chart"_s, u"solar_term_chart"_s,
                     u"elements"_s, u"luck"_s, u"notes"_s, u"conventions"_s, u"alternatives"_s}));
    QCOMPARE(json[u"lunar"_s].toObject(),
             (QJsonObject{{u"year"_s, 1986}, {u"month"_s, 4}, {u"day"_s, 24}, {u"leap"_s, false}}));
    QCOMPARE(json[u"period"_s].toString(), u"午"_s);
    QCOMPARE(texts(json[u"chart"_s][u"pillars"_s]).join(u' '), u"丙寅 癸巳 丙子 甲午"_s);
    QCOMPARE(json[u"chart"_s][u"animal"_s].toString(), u"虎"_s);

    const QJsonObject chart = json[u"solar_term_chart"_s].toObject();
    QCOMPARE(keys(chart),
             sorted({u"pillars"_s, u"nayin"_s, u"ten_gods"_s, u"hidden_stems"_s,
                     u"hidden_ten_gods"_s, u"void_branches"_s, u"previous_jie"_s, u"next_jie"_s}));
    QCOMPARE(texts(chart[u"pillars"_s]).join(u' '), u"丙寅 癸巳 丙子 甲午"_s);
    QCOMPARE(texts(chart[u"nayin"_s]).join(u' '), u"炉中火 长流水 涧下水 砂中金"_s);
    QCOMPARE(texts(chart[u"ten_gods"_s]).join(u' '), u"比肩 正官 日主 偏印"_s);
    QCOMPARE(texts(chart[u"hidden_stems"_s]).join(u' '), u"甲,丙,戊 丙,庚,戊 癸 丁,己"_s);
    QCOMPARE(texts(chart[u"hidden_ten_gods"_s]).join(u' '),
             u"偏印,比肩,食神 比肩,偏财,食神 正官 劫财,伤官"_s);
    QCOMPARE(texts(chart[u"void_branches"_s]), (QStringList{u"申"_s, u"酉"_s}));
    QCOMPARE(chart[u"previous_jie"_s].toObject(),
             (QJsonObject{{u"name"_s, u"立夏"_s}, {u"at"_s, u"1986-05-06T03:31"_s}}));
    QCOMPARE(chart[u"next_jie"_s].toObject(),
             (QJsonObject{{u"name"_s, u"芒种"_s}, {u"at"_s, u"1986-06-06T07:44"_s}}));
    QCOMPARE(json[u"elements"_s].toObject(),
             (QJsonObject{{u"木"_s, 2}, {u"火"_s, 4}, {u"土"_s, 0}, {u"金"_s, 0}, {u"水"_s, 2}}));

    const QJsonObject luck = json[u"luck"_s].toObject();
    QCOMPARE(keys(luck), sorted({u"forward"_s, u"start"_s, u"start_moment"_s, u"pillars"_s}));
    QCOMPARE(luck[u"forward"_s].toBool(), true);
    QCOMPARE(luck[u"start"_s].toObject(),
             (QJsonObject{{u"years"_s, 1}, {u"months"_s, 7}, {u"days"_s, 11}, {u"hours"_s, 4}}));
    QCOMPARE(luck[u"start_moment"_s].toString(), u"1988-01-12T15:30"_s);
    const QJsonArray pillars = luck[u"pillars"_s].toArray();
    QCOMPARE(pillars.size(), 10);
    QCOMPARE(pillars.first().toObject(),
             (QJsonObject{{u"pillar"_s, u"甲午"_s}, {u"start_year"_s, 1988}, {u"start_age"_s, 3}}));
    QCOMPARE(
        pillars.last().toObject(),
        (QJsonObject{{u"pillar"_s, u"癸卯"_s}, {u"start_year"_s, 2078}, {u"start_age"_s, 93}}));
    QCOMPARE(json[u"notes"_s].toArray(), QJsonArray());
}

// The day before the lunar new year of 2019, whose 午 period held 立春: the middle of the
// period is after it, and the note names both years. No sex, no luck pillars.
void TestSolarTermCommand::json_of_a_lunar_birth_without_sex() {
    const QJsonObject json =
        json_of({u"--lunar"_s, u"2018-12-30"_s, u"--period"_s, u"午"_s, u"--json"_s});
    QVERIFY(!json.contains(u"luck"_s));
    QCOMPARE(texts(json[u"chart"_s][u"pillars"_s]).join(u' '), u"戊戌 乙丑 壬申 丙午"_s);
    QCOMPARE(texts(json[u"solar_term_chart"_s][u"pillars"_s]).join(u' '), u"己亥 丙寅 壬申 丙午"_s);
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
    QCOMPARE(json_of(birth + QStringList{u"--json"_s})[u"birth"_s].toObject(), moment);
}

// Before 1901 Shanghai kept local mean time: the first minutes of 1900-01-31 are still the 30th
// in China standard time, and the chart by the solar terms takes them as the plain chart does.
void TestSolarTermCommand::json_of_the_first_minutes_data() {
    QTest::addColumn<QString>("clock");
    QTest::newRow("00:00") << u"1900-01-31T00:00"_s;
    QTest::newRow("00:05") << u"1900-01-31T00:05"_s;
}

void TestSolarTermCommand::json_of_the_first_minutes() {
    QFETCH(QString, clock);
    const QJsonObject json = json_of({u"--gregorian"_s, clock, u"--json"_s});
    QCOMPARE(texts(json[u"chart"_s][u"pillars"_s]).join(u' '), u"庚子 戊寅 甲辰 甲子"_s);
    QCOMPARE(texts(json[u"solar_term_chart"_s][u"pillars"_s]).join(u' '), u"己亥 丁丑 甲辰 甲子"_s);
    QCOMPARE(json[u"solar_term_chart"_s][u"previous_jie"_s].toObject(),
             (QJsonObject{{u"name"_s, u"小寒"_s}, {u"at"_s, u"1900-01-06T02:04"_s}}));
}

void TestSolarTermCommand::solar_terms_of_a_year() {
    const Ending ending = run({u"--solar-terms"_s, u"2026"_s});
    QCOMPARE(ending.status, 0);
    QCOMPARE(ending.err, QString());
    const QStringList lines = QString::fromUtf8(ending.out).split(u'\n');
    QCOMPARE(lines.size(), 25);  // and the last line end
    QCOMPARE(lines[0], u"小寒 2026-01-05 16:23"_s);
    QCOMPARE(lines[2], u"立春 2026-02-04 04:02"_s);
    QCOMPARE(lines[23], u"冬至 2026-12-22 04:50"_s);
    QCOMPARE(lines[24], QString());
}

void TestSolarTermCommand::refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    const QStringList birth{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s};
    QTest::newRow("sex neither") << birth + QStringList{u"--sex"_s, u"M"_s}
                                 << u"性别“M”不对，--sex 只能是“男”或“女”！"_s;
    QTest::newRow("sex empty") << birth + QStringList{u"--sex="_s}
                               << u"性别“”不对，--sex 只能是“男”或“女”！"_s;
    QTest::newRow("sex without a birth")
        << QStringList{u"--sex"_s, u"女"_s}
        << u"--sex 和 --json 需要 --lunar 或 --gregorian 给出出生时间。"_s;
    QTest::newRow("json with report") << birth + QStringList{u"--json"_s, u"--report"_s}
                                      << u"--json 和 --report 只能用其中一个。"_s;
    QTest::newRow("terms with a birth")
        << birth + QStringList{u"--solar-terms"_s, u"2026"_s} << u"--solar-terms 只能单独使用。"_s;
    QTest::newRow("terms before 1900") << QStringList{u"--solar-terms"_s, u"1899"_s}
                                       << u"年份“1899”不对，节气只能列公历1900年至2100年的！"_s;
    QTest::newRow("terms after 2100") << QStringList{u"--solar-terms"_s, u"2101"_s}
                                      << u"年份“2101”不对，节气只能列公历1900年至2100年的！"_s;
    QTest::newRow("terms of no number")
        << QStringList{u"--solar-terms"_s, u"二〇二六"_s}
        << u"年份“二〇二六”不对，节气只能列公历1900年至2100年的！"_s;
}

void TestSolarTermCommand::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Ending ending = run(arguments);
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.err, err + u'\n');
    QCOMPARE(ending.out, QByteArray());
    QCOMPARE(ending.status, 2);
}

QTEST_GUILESS_MAIN(TestSolarTermCommand)
#include "tst_solar_term_command.moc"
