// From four pillars back to the stretches of time that have them: worked charts (one cut by 立春,
// one by 惊蛰, the ends of the range, the late 子 hour under both rules), pillars that cannot
// stand together, a chart no time has, and moments all over the range found in their stretch.
#include <QTest>
#include <QTimeZone>

#include "engine/calendar/calendar.h"
#include "engine/solar_chart/reverse_lookup.h"
#include "engine/solar_chart/solar_term_chart.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

Q_DECLARE_METATYPE(ZiHour)

namespace {
QDateTime range_start() { return QDateTime(first_gregorian_day(), QTime(0, 0), QTimeZone::utc()); }
QDateTime range_end() {
    return QDateTime(last_gregorian_day().addDays(1), QTime(0, 0), QTimeZone::utc());
}

// The chart of a China standard time moment; empty outside the range. The default rule is
// checked against the chart by the solar terms itself, the other against the rule's function.
QString chart_text(const QDateTime& at, ZiHour rule) {
    if (at < range_start() || at >= range_end()) return {};
    if (rule == ZiHour::NextDay) {
        const SolarTermChart chart = solar_term_chart_of({at, at, false}, std::nullopt);
        if (!chart.ok()) return {};
        return four_pillars_text(chart.pillars);
    }
    const auto pillars = pillars_at(at, at, rule);
    return pillars ? four_pillars_text(*pillars) : QString();
}

FourPillars pillars(const QString& text) { return four_pillars_of_text(text).value(); }

}  // namespace

class TestReverseLookup : public QObject {
    Q_OBJECT
private slots:
    void found_data();
    void found();
    void moments_lie_in_their_stretch_data();
    void moments_lie_in_their_stretch();
    void refused_data();
    void refused();
    void absent();
    void pillars_from_text_data();
    void pillars_from_text();
};

// Worked from the tabled terms and the day pillars of the Julian day numbers, and found again
// minute by minute by a separate script over the term table of tests/engine/data. 甲辰 years are
// 1904, 1964, 2024 and 2084; 丙寅 runs from 立春 to 惊蛰, and holds a 戊戌 day in the first three
// only (1904-03-05, 1964-02-19, and 2024-02-04, the day of 立春 at 16:27). In 2044 (甲子) the
// 癸丑 day is 2044-03-05, the day of 惊蛰 at 06:31. The range begins on 1900-01-31, a 甲辰 day,
// whose 子 hour began the evening before, outside the range; it ends with 2101-01-28, whose late
// 子 hour takes the 29th's day pillar, 丙子. Each chart has one more stretch, in 1960 and in 1921.
void TestReverseLookup::found_data() {
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<ZiHour>("rule");
    QTest::addColumn<QStringList>("stretches");
    const ZiHour next = ZiHour::NextDay;
    const ZiHour same = ZiHour::SameDay;
    const QStringList shen{u"1904-03-05T15:00 1904-03-05T17:00"_s,
                           u"1964-02-19T15:00 1964-02-19T17:00"_s,
                           u"2024-02-04T16:27 2024-02-04T17:00"_s};
    QTest::newRow("cut by 立春") << u"甲辰 丙寅 戊戌 庚申"_s << next << shen;
    QTest::newRow("cut by 立春, 晚子时") << u"甲辰 丙寅 戊戌 庚申"_s << same << shen;
    QTest::newRow("子 from the evening before")
        << u"甲辰 丙寅 戊戌 壬子"_s << next
        << QStringList{u"1904-03-04T23:00 1904-03-05T01:00"_s,
                       u"1964-02-18T23:00 1964-02-19T01:00"_s};
    QTest::newRow("early 子, 晚子时") << u"甲辰 丙寅 戊戌 壬子"_s << same
                                      << QStringList{u"1904-03-05T00:00 1904-03-05T01:00"_s,
                                                     u"1964-02-19T00:00 1964-02-19T01:00"_s};
    QTest::newRow("late 子 with the next day's stem, 晚子时")
        << u"甲辰 丙寅 戊戌 甲子"_s << same
        << QStringList{u"1904-03-05T23:00 1904-03-06T00:00"_s,
                       u"1964-02-19T23:00 1964-02-20T00:00"_s,
                       u"2024-02-04T23:00 2024-02-05T00:00"_s};
    QTest::newRow("cut by 惊蛰") << u"甲子 丙寅 癸丑 乙卯"_s << next
                                 << QStringList{u"2044-03-05T05:00 2044-03-05T06:31"_s};
    QTest::newRow("the first day of the range")
        << u"己亥 丁丑 甲辰 甲子"_s << next
        << QStringList{u"1900-01-31T00:00 1900-01-31T01:00"_s,
                       u"1960-01-16T23:00 1960-01-17T01:00"_s};
    QTest::newRow("the last day of the range")
        << u"庚申 己丑 丙子 戊子"_s << next
        << QStringList{u"1921-01-12T23:00 1921-01-13T01:00"_s,
                       u"2101-01-28T23:00 2101-01-29T00:00"_s};
}

void TestReverseLookup::found() {
    QFETCH(QString, pillars);
    QFETCH(ZiHour, rule);
    const PillarSearch search = find_pillars(::pillars(pillars), {rule, QiYun::Minutes});
    QCOMPARE(search.refusal, QString());
    QStringList texts;
    for (const Stretch& stretch : search.stretches) {
        texts.append(stretch_text(stretch));
        // Both ends are the chart's own, and neither can be stretched by a minute.
        QCOMPARE(chart_text(stretch.from, rule), pillars);
        QCOMPARE(chart_text(stretch.to.addSecs(-60), rule), pillars);
        QVERIFY(chart_text(stretch.from.addSecs(-60), rule) != pillars);
        QVERIFY(chart_text(stretch.to, rule) != pillars);
    }
    QTEST(texts, "stretches");
}

// A moment every 9 days 7 hours 11 minutes from the first minute of the range to its last day,
// 7,900 of them at every hour of the day: its own chart's stretches hold it exactly once, lie in
// time order and within the range.
void TestReverseLookup::moments_lie_in_their_stretch_data() {
    QTest::addColumn<ZiHour>("rule");
    QTest::newRow("23:00换日") << ZiHour::NextDay;
    QTest::newRow("晚子时") << ZiHour::SameDay;
}

void TestReverseLookup::moments_lie_in_their_stretch() {
    QFETCH(ZiHour, rule);
    for (QDateTime at = range_start(); at < range_end();
         at = at.addSecs(((9 * 24 + 7) * 60 + 11) * 60)) {
        const QString chart = chart_text(at, rule);
        const PillarSearch search = find_pillars(pillars(chart), {rule, QiYun::Minutes});
        QVERIFY2(!search.refused(), qPrintable(chart + u' ' + search.refusal));
        int holding = 0;
        QDateTime last = range_start();
        for (const Stretch& stretch : search.stretches) {
            QVERIFY(stretch.from >= last && stretch.from < stretch.to);
            last = stretch.to;
            if (stretch.from <= at && at < stretch.to) ++holding;
        }
        QVERIFY(last <= range_end());
        QVERIFY2(holding == 1, qPrintable(minute_text(at) + u' ' + chart));
    }
}

// 甲 years begin with 丙寅, so their 丑 month is 丁丑; 戊 days begin with 壬子, and the next day,
// 己, with 甲子.
void TestReverseLookup::refused_data() {
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<ZiHour>("rule");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("month stem") << u"甲辰 乙丑 戊戌 庚申"_s << ZiHour::NextDay
                                << u"月柱乙丑与年柱甲辰不相配：甲年的丑月是丁丑"_s;
    QTest::newRow("month stem, 晚子时") << u"甲辰 乙丑 戊戌 庚申"_s << ZiHour::SameDay
                                        << u"月柱乙丑与年柱甲辰不相配：甲年的丑月是丁丑"_s;
    QTest::newRow("hour stem") << u"甲辰 丙寅 戊戌 甲申"_s << ZiHour::SameDay
                               << u"时柱甲申与日柱戊戌不相配：戊日的申时是庚申"_s;
    QTest::newRow("the next day's 子, 23:00换日")
        << u"甲辰 丙寅 戊戌 甲子"_s << ZiHour::NextDay
        << u"时柱甲子与日柱戊戌不相配：戊日的子时是壬子"_s;
    QTest::newRow("neither day's 子, 晚子时")
        << u"甲辰 丙寅 戊戌 丙子"_s << ZiHour::SameDay
        << u"时柱丙子与日柱戊戌不相配：戊日的子时是壬子，晚子时是甲子"_s;
}

void TestReverseLookup::refused() {
    QFETCH(QString, pillars);
    QFETCH(ZiHour, rule);
    const PillarSearch search = find_pillars(::pillars(pillars), {rule, QiYun::Minutes});
    QVERIFY(search.refused());
    QTEST(search.refusal, "refusal");
    QVERIFY(search.stretches.isEmpty());
}

// 甲子 years are 1924, 1984 and 2044. 1924's 癸丑 day in 丙寅 would be 1924-02-04, before 立春 on
// the 5th; 1984's 丙寅 month has none; 2044's is the day of 惊蛰 at 06:31, before 午.
void TestReverseLookup::absent() {
    const PillarSearch search = find_pillars(pillars(u"甲子 丙寅 癸丑 戊午"_s), Conventions{});
    QVERIFY(!search.refused());
    QVERIFY(search.stretches.isEmpty());
    QCOMPARE(no_such_chart_message(), u"1900至2100年间没有这样的八字"_s);
}

void TestReverseLookup::pillars_from_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pillars");
    QTest::newRow("one blank each") << u"甲辰 丙寅 戊戌 庚申"_s << u"甲辰 丙寅 戊戌 庚申"_s;
    QTest::newRow("more blanks") << u"  甲辰  丙寅 戊戌   庚申 "_s << u"甲辰 丙寅 戊戌 庚申"_s;
    QTest::newRow("three") << u"甲辰 丙寅 戊戌"_s << QString();
    QTest::newRow("five") << u"甲辰 丙寅 戊戌 庚申 甲子"_s << QString();
    QTest::newRow("not a pair of the cycle") << u"甲辰 丙寅 戊戌 庚酉"_s << QString();
    QTest::newRow("no blanks") << u"甲辰丙寅戊戌庚申"_s << QString();
    QTest::newRow("a full-width blank") << u"甲辰　丙寅 戊戌 庚申"_s << QString();
}

void TestReverseLookup::pillars_from_text() {
    QFETCH(QString, text);
    const auto pillars = four_pillars_of_text(text);
    QTEST(pillars ? four_pillars_text(*pillars) : QString(), "pillars");
}

QTEST_APPLESS_MAIN(TestReverseLookup)
#include "tst_reverse_lookup.moc"
