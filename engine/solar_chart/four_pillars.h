#pragma once
#include <QString>
#include <array>
#include <optional>

#include "engine/calendar/sexagenary.h"

namespace varnel::engine {
// The eight characters alone, year, month, day and hour, as the boundaries and the reverse
// lookup hand them round.
using FourPillars = std::array<Pillar, 4>;

// "甲辰 丙寅 戊戌 庚申", and back from four pillars separated by blanks (more than one between
// them, or some before and after, are taken too); nothing for any other text.
QString four_pillars_text(const FourPillars& pillars);
std::optional<FourPillars> four_pillars_of_text(const QString& text);
}  // namespace varnel::engine
