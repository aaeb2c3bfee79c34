#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace varnel::engine {
// A zone by the name people of this program know it by: 北京时间 rather than Asia/Shanghai.
struct NamedZone {
    QString name;
    QString zone;  // IANA id
};

// The zones this program's users are born in most, in the order the zone list offers them.
const QList<NamedZone>& named_zones();
// The name of a zone on that list; empty for any other zone.
QString zone_name(const QString& zone);

// A birthplace the Gregorian entry offers for true solar time: its longitude in degrees east
// and the zones its birth records may be kept in, the usual one first. A place with more than
// one keeps two clocks side by side, and only the record tells which one a birth was noted in.
struct Birthplace {
    QString name;
    double longitude = 0;
    QStringList clocks;

    const QString& zone() const { return clocks.front(); }
    bool clock_is_ambiguous() const { return clocks.size() > 1; }
};

// The capitals of China's provinces, autonomous regions and municipalities, then Hong Kong,
// Macau and Taipei.
inline constexpr int kBirthplaces = 34;
const std::array<Birthplace, kBirthplaces>& birthplaces();
}  // namespace varnel::engine
