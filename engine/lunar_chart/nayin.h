#pragma once
#include <QString>

#include "engine/calendar/sexagenary.h"

namespace varnel::engine {
// The NaYin element of a pillar: every one of the sixty has one.
Element nayin(Pillar pillar);
// Its full name, which practitioners read: 海中金 for 甲子 and 乙丑 .. 大海水 for 壬戌 and 癸亥.
QString nayin_name(Pillar pillar);
// The NaYin element (金 木 水 火 土) of a two-character pillar; empty for anything else.
QString nayin_element(const QString& pillar);
}  // namespace varnel::engine
