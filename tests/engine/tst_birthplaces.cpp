#include <QSet>
#include <QTest>
#include <QTimeZone>

#include "engine/calendar/birthplaces.h"

using namespace Qt::StringLiterals;

// The zones by name and the birthplaces' clocks: every zone real, every name once, and the one
// place with two clocks the two zones two hours apart.
class TestBirthplaces : public QObject {
    Q_OBJECT
private slots:
    void named_zones_are_real_and_named_once();
    void zone_name_data();
    void zone_name();
    void clocks_of_the_places();
};

void TestBirthplaces::named_zones_are_real_and_named_once() {
    QSet<QString> names, zones;
    for (const varnel::engine::NamedZone& named : varnel::engine::named_zones()) {
        QVERIFY2(QTimeZone(named.zone.toUtf8()).isValid(), qPrintable(named.zone));
        // Each is on the IANA list the zone list follows it with, so it is one zone, not two.
        QVERIFY2(QTimeZone::availableTimeZoneIds().contains(named.zone.toUtf8()),
                 qPrintable(named.zone));
        QVERIFY2(!named.name.contains(u'/'), qPrintable(named.name));
        names << named.name;
        zones << named.zone;
    }
    QCOMPARE(names.size(), varnel::engine::named_zones().size());
    QCOMPARE(zones.size(), varnel::engine::named_zones().size());
}

void TestBirthplaces::zone_name_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("name");
    QTest::newRow("Beijing time") << u"Asia/Shanghai"_s << u"北京时间"_s;
    QTest::newRow("Xinjiang time") << u"Asia/Urumqi"_s << u"新疆时间"_s;
    QTest::newRow("Hong Kong") << u"Asia/Hong_Kong"_s << u"香港"_s;
    QTest::newRow("Sydney") << u"Australia/Sydney"_s << u"悉尼"_s;
    QTest::newRow("a zone without a name") << u"Africa/Abidjan"_s << QString();
    QTest::newRow("no zone") << u"Asia/Atlantis"_s << QString();
}

void TestBirthplaces::zone_name() {
    QFETCH(QString, zone);
    QFETCH(QString, name);
    QCOMPARE(varnel::engine::zone_name(zone), name);
}

void TestBirthplaces::clocks_of_the_places() {
    QStringList ambiguous;
    for (const varnel::engine::Birthplace& place : varnel::engine::birthplaces()) {
        QVERIFY2(!place.clocks.isEmpty(), qPrintable(place.name));
        for (const QString& zone : place.clocks)
            QVERIFY2(!varnel::engine::zone_name(zone).isEmpty(), qPrintable(zone));
        if (place.clock_is_ambiguous()) ambiguous << place.name;
    }
    QCOMPARE(ambiguous, QStringList{u"乌鲁木齐"_s});
    const auto& urumqi = varnel::engine::birthplaces()[30];
    QCOMPARE(urumqi.name, u"乌鲁木齐"_s);
    // Beijing time is the usual clock; Xinjiang time keeps UTC+6 all year.
    QCOMPARE(urumqi.clocks, (QStringList{u"Asia/Shanghai"_s, u"Asia/Urumqi"_s}));
    const QDateTime moment(QDate(1990, 7, 1), QTime(0, 0), Qt::UTC);
    QCOMPARE(QTimeZone("Asia/Urumqi").standardTimeOffset(moment), 6 * 3600);
    QCOMPARE(QTimeZone("Asia/Urumqi").offsetFromUtc(moment), 6 * 3600);
    QCOMPARE(varnel::engine::birthplaces()[0].zone(), u"Asia/Shanghai"_s);
}

QTEST_MAIN(TestBirthplaces)
#include "tst_birthplaces.moc"
