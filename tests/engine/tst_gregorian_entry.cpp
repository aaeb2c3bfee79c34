#include <QTest>

#include "engine/calendar/gregorian_entry.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

// The Gregorian entry's rules without its window: which zone a typed name stands for, how the
// place, the zone, the clock and the longitude follow one another, and what the preview says
// while it waits for an answer.
class TestGregorianEntry : public QObject {
    Q_OBJECT
private slots:
    void typeable_days();
    void zone_id_data();
    void zone_id();
    void place_follows_the_zone_data();
    void place_follows_the_zone();
    void edits_by_hand_leave_the_place();
    void preview_asks_data();
    void preview_asks();
    void longitude_text_data();
    void longitude_text();
};

namespace {
int place_named(const QString& name) {
    for (int i = 0; i < kBirthplaces; ++i)
        if (birthplaces()[i].name == name) return i;
    return -1;
}
}  // namespace

void TestGregorianEntry::typeable_days() {
    QCOMPARE(first_typeable_day(), QDate(1900, 1, 1));
    QCOMPARE(last_typeable_day(), QDate(2101, 12, 31));
    const GregorianEntry first;
    QCOMPARE(first.zone, u"北京时间"_s);
    QCOMPARE(first.place, std::optional(0));
    QCOMPARE(first.longitude, 116.40);
}

void TestGregorianEntry::zone_id_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("zone");
    QTest::newRow("a name of the list") << u"北京时间"_s << u"Asia/Shanghai"_s;
    QTest::newRow("Xinjiang time") << u"新疆时间"_s << u"Asia/Urumqi"_s;
    QTest::newRow("the place Urumqi: its own clock") << u"乌鲁木齐"_s << u"Asia/Urumqi"_s;
    QTest::newRow("a place on Beijing time") << u"成都"_s << u"Asia/Shanghai"_s;
    QTest::newRow("a place with a zone of its own") << u"澳门"_s << u"Asia/Macau"_s;
    QTest::newRow("an IANA id") << u"America/New_York"_s << u"America/New_York"_s;
    QTest::newRow("an IANA id in small letters") << u"asia/tokyo"_s << u"Asia/Tokyo"_s;
    QTest::newRow("an older name") << u"PRC"_s << u"PRC"_s;
    QTest::newRow("no zone: as typed") << u"Asia/Atlantis"_s << u"Asia/Atlantis"_s;
}

void TestGregorianEntry::zone_id() {
    QFETCH(QString, shown);
    QFETCH(QString, zone);
    QCOMPARE(varnel::engine::zone_id(shown), zone);
}

void TestGregorianEntry::place_follows_the_zone_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("place");  // empty: 其他
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("asked");  // the longitude
    QTest::addColumn<bool>("clock_asked");
    QTest::newRow("Beijing time keeps 北京")
        << u"北京时间"_s << u"北京"_s << 116.40 << false << false;
    QTest::newRow("Hong Kong brings its place")
        << u"香港"_s << u"香港"_s << 114.17 << false << false;
    QTest::newRow("Xinjiang time: Urumqi, which asks")
        << u"新疆时间"_s << u"乌鲁木齐"_s << 87.62 << false << true;
    QTest::newRow("abroad: no place, the longitude asked")
        << u"纽约"_s << QString() << 116.40 << true << false;
    QTest::newRow("a name on its way: nothing follows")
        << u"纽"_s << u"北京"_s << 116.40 << false << false;
}

// True solar time switched on for the zone shown, from the first entry (北京).
void TestGregorianEntry::place_follows_the_zone() {
    QFETCH(QString, zone);
    QFETCH(QString, place);
    QFETCH(double, longitude);
    QFETCH(bool, asked);
    QFETCH(bool, clock_asked);
    GregorianEntry entry = with_zone(GregorianEntry{}, zone);
    QCOMPARE(entry.place, std::optional(0));  // without true solar time the place is not asked
    entry = with_solar(entry, true);
    QCOMPARE(entry.place ? birthplaces()[*entry.place].name : QString(), place);
    QCOMPARE(entry.longitude, longitude);
    QCOMPARE(entry.longitude_asked, asked);
    QCOMPARE(asking_for_the_clock(entry), clock_asked);
    QCOMPARE(preview_of(entry).ok, !asked && !clock_asked && zone != u"纽"_s);
    // Typed with true solar time on, the zone is followed the same way.
    const GregorianEntry typed = with_zone(with_solar(GregorianEntry{}, true), zone);
    QCOMPARE(typed.place, entry.place);
    QCOMPARE(typed.longitude_asked, asked);
}

void TestGregorianEntry::edits_by_hand_leave_the_place() {
    GregorianEntry entry = with_solar(GregorianEntry{}, true);
    entry = with_place(entry, place_named(u"乌鲁木齐"_s));
    QVERIFY(asking_for_the_clock(entry));
    QCOMPARE(entry.zone, u"北京时间"_s);  // left to the answer
    entry = with_clock(entry, 1);
    QCOMPARE(entry.zone, u"新疆时间"_s);
    QVERIFY(preview_of(entry).ok);
    // The other clock of the place, typed, is the other answer.
    entry = with_zone(entry, u"北京时间"_s);
    QCOMPARE(entry.clock, std::optional(0));
    QCOMPARE(entry.place, std::optional(place_named(u"乌鲁木齐"_s)));
    // A longitude of the person's own is no place's, and no zone brings a place back over it.
    entry = with_longitude(entry, 88.0);
    QCOMPARE(entry.place, std::nullopt);
    QVERIFY(!entry.longitude_asked);
    entry = with_zone(entry, u"香港"_s);
    QCOMPARE(entry.place, std::nullopt);
    QCOMPARE(entry.longitude, 88.0);
    // 其他 picked is a place only the person knows the longitude of.
    entry = with_place(with_place(entry, 0), std::nullopt);
    QVERIFY(entry.longitude_asked);
    QVERIFY(!preview_of(entry).ok);
    entry = with_longitude(entry, entry.longitude);
    QVERIFY(preview_of(entry).ok);
}

void TestGregorianEntry::preview_asks_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("first");
    QTest::newRow("two clocks")
        << u"乌鲁木齐"_s << QString()
        << u"乌鲁木齐的出生时间有按北京时间记的，也有按新疆时间记的，请选择出生记录所用的钟点"_s;
    QTest::newRow("a zone of no place")
        << QString() << u"Europe/Lisbon"_s
        << u"Europe/Lisbon不是列表中出生地的时区，按真太阳时须填写出生地的经度（西经可填负数）"_s;
}

void TestGregorianEntry::preview_asks() {
    QFETCH(QString, place);
    QFETCH(QString, zone);
    QFETCH(QString, first);
    GregorianEntry entry = with_solar(GregorianEntry{}, true);
    if (!place.isEmpty()) entry = with_place(entry, place_named(place));
    if (!zone.isEmpty()) entry = with_zone(entry, zone);
    const GregorianPreview preview = preview_of(entry);
    QCOMPARE(preview.lines, (QStringList{first, late_zi_note()}));
    QVERIFY(!preview.ok);
}

void TestGregorianEntry::longitude_text_data() {
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    QTest::newRow("east") << 116.4 << u"东经116.40°"_s;
    QTest::newRow("west") << -74.0 << u"西经74.00°"_s;
    QTest::newRow("Greenwich") << 0.0 << u"东经0.00°"_s;
    QTest::newRow("the date line, west") << -180.0 << u"西经180.00°"_s;
}

void TestGregorianEntry::longitude_text() {
    QFETCH(double, degrees);
    QFETCH(QString, text);
    QCOMPARE(varnel::engine::longitude_text(degrees), text);
}

QTEST_APPLESS_MAIN(TestGregorianEntry)
#include "tst_gregorian_entry.moc"
