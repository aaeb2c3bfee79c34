#pragma once
#include <QString>

#include "engine/calculate.h"

namespace varnel::bench {
// The calculation the analysis window opens on: month 7, day 15, period 未.
inline const engine::CalculationRecord kChart{QStringLiteral("7"), QStringLiteral("15"),
                                              QStringLiteral("未"),
                                              QStringLiteral("乙丑甲申己亥辛未牛"),
                                              QStringLiteral("农历1985年7月15日 未时")};
}  // namespace varnel::bench
