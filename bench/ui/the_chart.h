#pragma once
#include "engine/lunar_chart/record.h"

namespace varnel::bench {
// The calculation the analysis window opens on: lunar 1985-07-13, period 未.
inline const engine::CalculationRecord kChart =
    engine::calculation_of({{1985, 7, 13, false}, engine::Branch::Wei});
}  // namespace varnel::bench
