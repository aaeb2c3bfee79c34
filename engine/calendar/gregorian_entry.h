#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

#include "engine/calendar/birthplaces.h"
#include "engine/calendar/moment.h"

// The Gregorian entry's fields while a person fills them in, and what a change of one does to
// the others: a place brings its zone and longitude, a place of two clocks asks which one the
// record used, a zone or a longitude typed by hand leaves the place, and a zone that is no
// listed place's asks for the longitude. The window shows an entry and hands each change here.
namespace varnel::engine {
struct GregorianEntry {
    QDate date{1980, 1, 1};  // a birth most users reach in a few steps
    QTime time{12, 0};
    // As the zone field shows it: a name of the zone list, or an IANA id as typed.
    QString zone = zone_name(QString::fromLatin1(kDefaultZone));
    bool solar = false;
    std::optional<int> place = 0;  // into birthplaces(); none for 其他
    double longitude = birthplaces().front().longitude;
    std::optional<int> clock;  // the clock the record used, into the place's clocks
    // True solar time for a zone no listed place keeps: the longitude is the person's to give.
    bool longitude_asked = false;

    bool operator==(const GregorianEntry&) const = default;
};

// The first and the last day the date field takes: whole years around the table, so that every
// day of it can be typed digit by digit (a field that refused 1900-01-01 on the way to
// 1900-06-15 would turn the year typed into another). A day outside the table is the moment's
// to refuse, with its reason.
QDate first_typeable_day();
QDate last_typeable_day();

// The IANA id a zone field's text stands for: a name of the zone list, a birthplace (乌鲁木齐 the
// zone named after it, any other its own clock), or the text itself, an IANA id in any case.
QString zone_id(const QString& shown);

GregorianEntry with_date(GregorianEntry entry, QDate date);
GregorianEntry with_time(GregorianEntry entry, QTime time);
// A zone typed: the place follows it, or is left for 其他 with the longitude asked.
GregorianEntry with_zone(GregorianEntry entry, const QString& shown);
// True solar time switched on takes the place that keeps the zone; on or off, a place of two
// clocks asks again.
GregorianEntry with_solar(GregorianEntry entry, bool solar);
// A place picked, or none for 其他: its zone (unless it asks for the clock) and its longitude.
GregorianEntry with_place(GregorianEntry entry, std::optional<int> place);
// A longitude typed by hand belongs to no place of the list.
GregorianEntry with_longitude(GregorianEntry entry, double longitude);
// The clock a place of two clocks was told: the zone becomes that clock.
GregorianEntry with_clock(GregorianEntry entry, int clock);

// The place picked for true solar time, or none for 其他 and without true solar time.
const Birthplace* solar_place(const GregorianEntry& entry);
// A place of two clocks waits for the person to say which one the record used.
bool asking_for_the_clock(const GregorianEntry& entry);

// The moment the entry holds, its outcome, the preview's lines and whether OK may enter it.
struct GregorianPreview {
    BirthMoment moment;
    MomentOutcome outcome;
    QStringList lines;
    bool ok = false;
};
GregorianPreview preview_of(const GregorianEntry& entry);

// 新疆时间（UTC+6）: the zone's name (or id) and its standard offset from UTC, which tells the two
// clocks of a place apart at a glance.
QString clock_text(const QString& zone);
// 东经 or 西经: the side of Greenwich a longitude (degrees east) lies on, in words, so that no
// longitude is ever read as "东经 −74".
QString longitude_side(double longitude);
// "东经116.40°", "西经74.00°".
QString longitude_text(double longitude);
}  // namespace varnel::engine
