// The chart on the other side of each boundary near a birth: a birth just before and just after
// each kind of edge, one just out of reach, and the lunar entry with a 节 inside its period.
#include <QTest>

#include "engine/solar_chart/alternatives.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

Q_DECLARE_METATYPE(ZiHour)
Q_DECLARE_METATYPE(Branch)

namespace {
const QString kShanghai = u"Asia/Shanghai"_s;

// "立春：出生时间若早于 …", one line for each alternative, and its pillars end its sentence.
QStringList lines_of(const QList<Alternative>& alternatives) {
    QStringList lines;
    for (const Alternative& alternative : alternatives) {
        lines.append(reason_text(alternative.reason) + u'：' + alternative.note);
        if (!alternative.note.endsWith(four_pillars_text(alternative.pillars)))
            lines.append(u"pillars differ: "_s + four_pillars_text(alternative.pillars));
    }
    return lines;
}
}  // namespace

class TestAlternatives : public QObject {
    Q_OBJECT
private slots:
    void near_a_boundary_data();
    void near_a_boundary();
    void lunar_entry_data();
    void lunar_entry();
};

// Terms from the table (立春 2024-02-04 16:27, 惊蛰 2024-03-05 10:23, 小寒 2019-01-05 23:39),
// day pillars from the Julian day numbers (2024-02-04 戊戌, 2024-03-04 丁卯, 2024-03-05 戊辰,
// 2024-03-09 壬申, 2024-03-10 癸酉, 2019-01-05 壬寅, 2019-01-06 癸卯, 1990-10-10 戊申, 1986-09-14
// 辛酉), hour stems from the day stem. In 1986 summer time ended at 02:00 on 14 September, so
// 01:30 came twice, at 00:30 and 01:30 standard time; the chart takes the first.
void TestAlternatives::near_a_boundary_data() {
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<ZiHour>("rule");
    QTest::addColumn<QStringList>("alternatives");
    const ZiHour next = ZiHour::NextDay;
    const ZiHour same = ZiHour::SameDay;
    QTest::newRow("ten minutes before 立春")
        << u"2024-02-04 16:17"_s << kShanghai << next
        << QStringList{u"立春：出生时间若不早于 2024-02-04 16:27，八字为 甲辰 丙寅 戊戌 庚申"_s};
    QTest::newRow("ten minutes after 立春")
        << u"2024-02-04 16:37"_s << kShanghai << next
        << QStringList{u"立春：出生时间若早于 2024-02-04 16:27，八字为 癸卯 乙丑 戊戌 庚申"_s};
    QTest::newRow("eleven minutes before 立春")
        << u"2024-02-04 16:16"_s << kShanghai << next << QStringList{};
    QTest::newRow("eleven minutes after 立春")
        << u"2024-02-04 16:38"_s << kShanghai << next << QStringList{};
    QTest::newRow("before 惊蛰")
        << u"2024-03-05 10:13"_s << kShanghai << next
        << QStringList{u"节：出生时间若不早于 2024-03-05 10:23，八字为 甲辰 丁卯 戊辰 丁巳"_s};
    QTest::newRow("on the minute of 惊蛰")
        << u"2024-03-05 10:23"_s << kShanghai << next
        << QStringList{u"节：出生时间若早于 2024-03-05 10:23，八字为 甲辰 丙寅 戊辰 丁巳"_s};
    QTest::newRow("惊蛰 named on a New York clock")
        << u"2024-03-04 21:20"_s << u"America/New_York"_s << next
        << QStringList{u"节：出生时间若不早于 2024-03-04 21:23，八字为 甲辰 丁卯 丁卯 辛亥"_s};
    QTest::newRow("before the edge of 午 and 未")
        << u"2024-03-10 12:55"_s << kShanghai << next
        << QStringList{u"时辰：出生时间若不早于 2024-03-10 13:00，八字为 甲辰 丁卯 癸酉 己未"_s};
    QTest::newRow("after the edge of 午 and 未")
        << u"2024-03-10 13:05"_s << kShanghai << next
        << QStringList{u"时辰：出生时间若早于 2024-03-10 13:00，八字为 甲辰 丁卯 癸酉 戊午"_s};
    QTest::newRow("eleven minutes after the edge")
        << u"2024-03-10 13:11"_s << kShanghai << next << QStringList{};
    QTest::newRow("after midnight, 23:00换日")
        << u"2024-03-10 00:04"_s << kShanghai << next << QStringList{};
    QTest::newRow("after midnight, 晚子时")
        << u"2024-03-10 00:04"_s << kShanghai << same
        << QStringList{u"时辰：出生时间若早于 2024-03-10 00:00，八字为 甲辰 丁卯 壬申 壬子"_s};
    QTest::newRow("before midnight, 晚子时")
        << u"2024-03-09 23:56"_s << kShanghai << same
        << QStringList{u"时辰：出生时间若不早于 2024-03-10 00:00，八字为 甲辰 丁卯 癸酉 壬子"_s,
                       u"子时：若按23:00换日，八字为 甲辰 丁卯 癸酉 壬子"_s};
    QTest::newRow("before midnight, 23:00换日")
        << u"2024-03-09 23:56"_s << kShanghai << next
        << QStringList{u"子时：若按晚子时，八字为 甲辰 丁卯 壬申 壬子"_s};
    QTest::newRow("before 23:00, 23:00换日")
        << u"1990-10-10 22:59"_s << kShanghai << next
        << QStringList{u"时辰：出生时间若不早于 1990-10-10 23:00，八字为 庚午 丙戌 己酉 甲子"_s};
    QTest::newRow("before 23:00, 晚子时")
        << u"1990-10-10 22:59"_s << kShanghai << same
        << QStringList{u"时辰：出生时间若不早于 1990-10-10 23:00，八字为 庚午 丙戌 戊申 甲子"_s};
    QTest::newRow("23:30, 23:00换日")
        << u"1990-10-10 23:30"_s << kShanghai << next
        << QStringList{u"子时：若按晚子时，八字为 庚午 丙戌 戊申 甲子"_s};
    QTest::newRow("23:30, 晚子时")
        << u"1990-10-10 23:30"_s << kShanghai << same
        << QStringList{u"子时：若按23:00换日，八字为 庚午 丙戌 己酉 甲子"_s};
    QTest::newRow("before 小寒 at 23:39")
        << u"2019-01-05 23:35"_s << kShanghai << next
        << QStringList{u"节：出生时间若不早于 2019-01-05 23:39，八字为 戊戌 乙丑 癸卯 壬子"_s,
                       u"子时：若按晚子时，八字为 戊戌 甲子 壬寅 壬子"_s};
    QTest::newRow("a clock time summer time showed twice")
        << u"1986-09-14 01:30"_s << kShanghai << next
        << QStringList{
               u"夏令时：该钟点出现过两次（时钟在此拨回），若是后一次，八字为 丙寅 丁酉 辛酉 己丑"_s};
    QTest::newRow("after the clocks went back")
        << u"1986-09-14 02:30"_s << kShanghai << next << QStringList{};
}

void TestAlternatives::near_a_boundary() {
    QFETCH(QString, clock);
    QFETCH(QString, zone);
    QFETCH(ZiHour, rule);
    const QDateTime reading = QDateTime::fromString(clock, u"yyyy-MM-dd HH:mm"_s);
    const BirthMoment moment{reading.date(), reading.time(), zone, {}};
    const auto birth = solar_term_birth(moment);
    QVERIFY(birth);
    QTEST(lines_of(alternatives_of(*birth, {rule, QiYun::Minutes}, later_reading(moment))),
          "alternatives");
}

// A lunar entry is taken at the middle of its period: the 申 period of 2024-02-04 holds 立春
// at 16:27, after its middle; the 子 period of 2019-01-06 begins at 23:00 the evening before and
// holds 小寒 at 23:39, before its middle.
void TestAlternatives::lunar_entry_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<Branch>("period");
    QTest::addColumn<QStringList>("alternatives");
    QTest::newRow("立春 late in the period")
        << QDate(2024, 2, 4) << Branch::Shen
        << QStringList{
               u"时辰内交节：时辰内 2024-02-04 16:27 交立春，出生时间若不早于此，八字为 "
               "甲辰 丙寅 戊戌 庚申"_s};
    QTest::newRow("小寒 early in the period")
        << QDate(2019, 1, 6) << Branch::Zi
        << QStringList{
               u"时辰内交节：时辰内 2019-01-05 23:39 交小寒，出生时间若早于此，八字为 "
               "戊戌 甲子 癸卯 壬子"_s};
    QTest::newRow("no 节 in the period") << QDate(2024, 2, 4) << Branch::Wu << QStringList{};
    QTest::newRow("the period before 立春") << QDate(2024, 2, 4) << Branch::Wei << QStringList{};
}

void TestAlternatives::lunar_entry() {
    QFETCH(QDate, day);
    QFETCH(Branch, period);
    const auto date = lunar_from_gregorian(day);
    QVERIFY(date);
    const auto birth = solar_term_birth(LunarBirth{*date, period});
    QVERIFY(birth);
    QTEST(lines_of(alternatives_of(*birth, Conventions{})), "alternatives");
}

QTEST_APPLESS_MAIN(TestAlternatives)
#include "tst_alternatives.moc"
