#pragma once
#include <QString>

namespace varnel::engine {
// The NaYin element (金 木 水 火 土) of a two-character pillar; empty for anything else.
QString nayin_element(const QString& pillar);
}  // namespace varnel::engine
