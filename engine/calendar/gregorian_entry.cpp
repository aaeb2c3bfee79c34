#include "engine/calendar/gregorian_entry.h"

#include <QTimeZone>

#include "engine/calendar/calendar.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
// For a place whose births are noted by either of two clocks: the place, then the two clocks.
const QString kAskForTheClock = u"%1的出生时间有按%2记的，也有按%3记的，请选择出生记录所用的钟点"_s;
const QString kClockTaken = u"所用钟点：%1"_s;
const QString kAskForTheLongitude =
    u"%1不是列表中出生地的时区，按真太阳时须填写出生地的经度（西经可填负数）"_s;

// What the zone field shows for a zone: its name on the list, or its IANA id.
QString shown_zone(const QString& zone) {
    const QString name = zone_name(zone);
    return name.isEmpty() ? zone : name;
}

std::optional<int> first_place_keeping(const QString& zone) {
    const auto& places = birthplaces();
    for (int i = 0; i < int(places.size()); ++i)
        if (places[i].clocks.contains(zone)) return i;
    return std::nullopt;
}

// The place follows a zone that names a real zone: kept when it keeps that clock (a place of two
// clocks then counts it its answer, once it has one), else the first place that keeps it, else
// none, and then the longitude is asked. A text on its way to a zone leaves everything as it is.
GregorianEntry follow_zone(GregorianEntry entry) {
    const QString zone = zone_id(entry.zone);
    if (!entry.solar || !birth_zone(zone)) return entry;
    if (const Birthplace* place = solar_place(entry)) {
        if (const qsizetype clock = place->clocks.indexOf(zone); clock >= 0) {
            if (entry.clock) entry.clock = int(clock);
            return entry;
        }
    } else if (!entry.longitude_asked) {
        return entry;  // a longitude of the person's own: no place of the list is better
    }
    entry.clock.reset();
    entry.place = first_place_keeping(zone);
    entry.longitude_asked = !entry.place;
    if (entry.place) entry.longitude = birthplaces()[*entry.place].longitude;
    return entry;
}
}  // namespace

QDate first_typeable_day() { return QDate(first_gregorian_day().year(), 1, 1); }
QDate last_typeable_day() { return QDate(last_gregorian_day().year(), 12, 31); }

QString zone_id(const QString& shown) {
    for (const NamedZone& named : named_zones())
        if (named.name == shown) return named.zone;
    // A place's own clock is its last: Urumqi's records keep Beijing time first, its own second.
    for (const Birthplace& place : birthplaces())
        if (place.name == shown) return place.clocks.back();
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        if (shown.compare(QString::fromUtf8(id), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(id);
    return shown;
}

GregorianEntry with_date(GregorianEntry entry, QDate date) {
    entry.date = date;
    return entry;
}

GregorianEntry with_time(GregorianEntry entry, QTime time) {
    entry.time = time;
    return entry;
}

GregorianEntry with_zone(GregorianEntry entry, const QString& shown) {
    entry.zone = shown;
    return follow_zone(std::move(entry));
}

GregorianEntry with_solar(GregorianEntry entry, bool solar) {
    entry.solar = solar;
    // Each time afresh: the clock of true solar time switched off says nothing of this record.
    entry.clock.reset();
    return follow_zone(std::move(entry));
}

GregorianEntry with_place(GregorianEntry entry, std::optional<int> place) {
    entry.clock.reset();
    entry.place = place && *place >= 0 && *place < kBirthplaces ? place : std::nullopt;
    // 其他 is a place of the person's own, whose longitude only the person knows.
    entry.longitude_asked = !entry.place;
    if (!entry.place) return entry;
    const Birthplace& chosen = birthplaces()[*entry.place];
    // A place of two clocks leaves the zone to the answer.
    if (!chosen.clock_is_ambiguous()) entry.zone = shown_zone(chosen.zone());
    entry.longitude = chosen.longitude;
    return entry;
}

GregorianEntry with_longitude(GregorianEntry entry, double longitude) {
    entry.longitude = longitude;
    entry.longitude_asked = false;
    if (const Birthplace* place = solar_place(entry); place && place->longitude != longitude) {
        entry.place.reset();
        entry.clock.reset();
    }
    return entry;
}

GregorianEntry with_clock(GregorianEntry entry, int clock) {
    const Birthplace* place = solar_place(entry);
    if (!place || clock < 0 || clock >= place->clocks.size()) return entry;
    entry.clock = clock;
    entry.zone = shown_zone(place->clocks[clock]);
    return entry;
}

const Birthplace* solar_place(const GregorianEntry& entry) {
    if (!entry.solar || !entry.place || *entry.place < 0 || *entry.place >= kBirthplaces)
        return nullptr;
    return &birthplaces()[*entry.place];
}

bool asking_for_the_clock(const GregorianEntry& entry) {
    const Birthplace* place = solar_place(entry);
    return place && place->clock_is_ambiguous() && !entry.clock;
}

GregorianPreview preview_of(const GregorianEntry& entry) {
    GregorianPreview preview;
    preview.moment = {entry.date, entry.time, zone_id(entry.zone), std::nullopt};
    if (entry.solar) preview.moment.longitude = entry.longitude;
    preview.outcome = lunar_picks_from_moment(preview.moment);
    const Birthplace* place = solar_place(entry);
    if (asking_for_the_clock(entry)) {
        preview.lines = {kAskForTheClock.arg(place->name, zone_name(place->clocks.value(0)),
                                             zone_name(place->clocks.value(1))),
                         late_zi_note()};
        return preview;
    }
    if (entry.solar && entry.longitude_asked) {
        preview.lines = {kAskForTheLongitude.arg(entry.zone), late_zi_note()};
        return preview;
    }
    preview.lines = moment_preview(preview.outcome, entry.solar);
    // After the time the period was taken from, or after the refusal.
    if (place && place->clock_is_ambiguous())
        preview.lines.insert(preview.outcome.ok() ? 2 : 1,
                             kClockTaken.arg(clock_text(preview.moment.zone)));
    preview.ok = preview.outcome.ok();
    return preview;
}

QString clock_text(const QString& zone) {
    const int offset = QTimeZone(zone.toUtf8()).standardTimeOffset(QDateTime::currentDateTimeUtc());
    const int minutes = qAbs(offset) / 60;
    QString utc = u"UTC%1%2"_s.arg(QChar(offset < 0 ? u'-' : u'+')).arg(minutes / 60);
    if (minutes % 60 != 0) utc += u":%1"_s.arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return u"%1（%2）"_s.arg(shown_zone(zone), utc);
}

QString longitude_side(double longitude) { return longitude < 0 ? u"西经"_s : u"东经"_s; }

QString longitude_text(double longitude) {
    return longitude_side(longitude) + QString::number(qAbs(longitude), 'f', 2) + u"°"_s;
}
}  // namespace varnel::engine
