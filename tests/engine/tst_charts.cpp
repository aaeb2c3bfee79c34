// From a birth as entered to both charts: which moment each entry is charted at, the zones by
// their older names, the first minutes of the range, and the one line of a birth with no chart.
#include <QTest>

#include "engine/charts.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

Q_DECLARE_METATYPE(Birth)

namespace {
BirthMoment at(const QString& clock, const QString& zone = u"Asia/Shanghai"_s) {
    const QDateTime reading = QDateTime::fromString(clock, u"yyyy-MM-ddTHH:mm"_s);
    return {reading.date(), reading.time(), zone, std::nullopt};
}

QString pillars_text(const SolarTermChart& chart) {
    QStringList texts;
    for (const Pillar pillar : chart.pillars) texts.append(text(pillar));
    return texts.join(u' ');
}
}  // namespace

class TestCharts : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void older_zone_names_data();
    void older_zone_names();
    void refusals_data();
    void refusals();
    void the_sex_gives_the_luck();
};

// A lunar pick is charted at the middle of its period, a clock time at its minute. Before 1901
// Shanghai kept local mean time, 8:05:43 ahead of UTC: the first minutes of lunar 1900-1-1 are
// still 1900-01-30 in China standard time, and both charts are worked out for them.
void TestCharts::entries_data() {
    QTest::addColumn<Birth>("birth");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("solar");
    QTest::addColumn<QString>("china");
    QTest::addColumn<QStringList>("notes");
    const QString zi = u"子时从前一日23:00起；当晚23:00后出生的，请选次日"_s;
    QTest::newRow("lunar pick") << Birth(LunarBirth{{1986, 4, 24, false}, Branch::Wu})
                                << u"丙寅  癸巳  丙子  甲午  虎"_s << u"丙寅 癸巳 丙子 甲午"_s
                                << u"1986-06-01 12:00"_s << QStringList();
    QTest::newRow("lunar pick of 子")
        << Birth(LunarBirth{{1900, 1, 1, false}, Branch::Zi}) << u"庚子  戊寅  甲辰  甲子  鼠"_s
        << u"己亥 丁丑 甲辰 甲子"_s << u"1900-01-31 00:00"_s << QStringList{zi};
    QTest::newRow("summer time") << Birth(at(u"1986-06-01T12:30"_s))
                                 << u"丙寅  癸巳  丙子  甲午  虎"_s << u"丙寅 癸巳 丙子 甲午"_s
                                 << u"1986-06-01 11:30"_s << QStringList();
    QTest::newRow("1900-01-31 00:00, local mean time")
        << Birth(at(u"1900-01-31T00:00"_s)) << u"庚子  戊寅  甲辰  甲子  鼠"_s
        << u"己亥 丁丑 甲辰 甲子"_s << u"1900-01-30 23:54"_s << QStringList();
    QTest::newRow("1900-01-31 00:05, local mean time")
        << Birth(at(u"1900-01-31T00:05"_s)) << u"庚子  戊寅  甲辰  甲子  鼠"_s
        << u"己亥 丁丑 甲辰 甲子"_s << u"1900-01-30 23:59"_s << QStringList();
}

void TestCharts::entries() {
    QFETCH(Birth, birth);
    const Charts charts = charts_of({birth, std::nullopt});
    QVERIFY2(charts.ok(), qPrintable(charts.error));
    QTEST(result_line(charts.record.chart), "main");
    QTEST(pillars_text(charts.solar_term_chart), "solar");
    QTEST(minute_text(charts.at.china), "china");
    QTEST(charts.notes, "notes");
    // The main window's chart alone, as a list of cases takes it, is the same chart.
    const MainChart main = main_chart_of({birth, std::nullopt});
    QVERIFY2(main.ok(), qPrintable(main.error));
    QCOMPARE(main.record, charts.record);
}

// Older names the zone database still knows are the zones they stand for, in summer time too.
void TestCharts::older_zone_names_data() {
    QTest::addColumn<QString>("older");
    QTest::addColumn<QString>("zone");
    QTest::newRow("PRC") << u"PRC"_s << u"Asia/Shanghai"_s;
    QTest::newRow("Asia/Harbin") << u"Asia/Harbin"_s << u"Asia/Shanghai"_s;
    QTest::newRow("Hongkong") << u"Hongkong"_s << u"Asia/Hong_Kong"_s;
}

void TestCharts::older_zone_names() {
    QFETCH(QString, older);
    QFETCH(QString, zone);
    for (const QString& clock : {u"1988-07-01T12:30"_s, u"1965-05-01T09:00"_s}) {
        const Charts by_older = charts_of({at(clock, older), Sex::Male});
        const Charts by_zone = charts_of({at(clock, zone), Sex::Male});
        QVERIFY2(by_older.ok(), qPrintable(by_older.error));
        QCOMPARE(by_older.record, by_zone.record);
        QCOMPARE(by_older.solar_term_chart.pillars, by_zone.solar_term_chart.pillars);
        QCOMPARE(by_older.at.china, by_zone.at.china);
        QCOMPARE(by_older.solar_term_chart.luck->start_moment,
                 by_zone.solar_term_chart.luck->start_moment);
    }
}

// A birth with no chart gives one line and no chart at all, nor does a value made by default.
void TestCharts::refusals_data() {
    QTest::addColumn<Birth>("birth");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown zone") << Birth(at(u"1986-06-01T12:30"_s, u"Mars/Base"_s))
                                  << u"未知的时区：Mars/Base！"_s;
    QTest::newRow("before the range")
        << Birth(at(u"1900-01-30T12:00"_s))
        << u"该时刻早于农历1900年1月1日（公历1900年1月31日），超出可测算范围！"_s;
    QTest::newRow("a day the month lacks") << Birth(LunarBirth{{1986, 4, 30, false}, Branch::Wu})
                                           << u"农历1986年4月只有29天，请重新选择日期！"_s;
}

void TestCharts::refusals() {
    QFETCH(Birth, birth);
    const Charts charts = charts_of({birth, Sex::Female});
    QVERIFY(!charts.ok());
    QTEST(charts.error, "error");
    QVERIFY(!charts.solar_term_chart.ok());
    QVERIFY(!Charts().ok());
    const MainChart main = main_chart_of({birth, Sex::Female});
    QVERIFY(!main.ok());
    QTEST(main.error, "error");
}

void TestCharts::the_sex_gives_the_luck() {
    const Birth birth = at(u"1986-06-01T12:30"_s);
    QVERIFY(!charts_of({birth, std::nullopt}).solar_term_chart.luck);
    const Charts man = charts_of({birth, Sex::Male});
    const Charts woman = charts_of({birth, Sex::Female});
    QVERIFY(man.solar_term_chart.luck->forward);
    QVERIFY(!woman.solar_term_chart.luck->forward);
    QCOMPARE(man.record, woman.record);
}

QTEST_GUILESS_MAIN(TestCharts)
#include "tst_charts.moc"
