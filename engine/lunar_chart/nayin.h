#pragma once
#include <QString>

#include "engine/calendar/sexagenary.h"

namespace varnel::engine {
// The NaYin element (金 木 水 火 土) of a two-character pillar; empty for anything else.
QString nayin_element(const QString& pillar);
// The NaYin element of a pillar: every one of the sixty has one.
Element nayin(Pillar pillar);
}  // namespace varnel::engine
