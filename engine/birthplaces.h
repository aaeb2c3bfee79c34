#pragma once
#include <QString>
#include <array>

namespace varnel::engine {
// A birthplace the Gregorian entry offers for true solar time: its longitude in degrees east
// and the zone its clocks keep.
struct Birthplace {
    QString name;
    double longitude = 0;
    QString zone;
};

// The capitals of China's provinces, autonomous regions and municipalities, then Hong Kong,
// Macau and Taipei.
inline constexpr int kBirthplaces = 34;
const std::array<Birthplace, kBirthplaces>& birthplaces();
}  // namespace varnel::engine
