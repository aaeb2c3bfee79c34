#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "engine/calendar/sexagenary.h"

// How strong each of the five elements is in the month of birth (旺相休囚死).
namespace varnel::engine {
enum class Season : std::uint8_t { Wang, Xiang, Xiu, Qiu, Si };

QString text(Season season);  // 旺 相 休 囚 死

// Each element's state in a month, by the month's branch, indexed by the element (in Element's
// order, 金 木 水 火 土).
std::array<Season, 5> seasons(Branch month_branch);
}  // namespace varnel::engine
