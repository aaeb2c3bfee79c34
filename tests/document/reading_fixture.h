#pragma once
#include <QString>

#include "document/reading.h"

namespace document_test {
// Lunar 1986-4-24, period 午: 丙寅 癸巳 丙子 甲午, 虎.
inline varnel::document::Reading known_reading() {
    return varnel::document::reading_of(
        varnel::engine::calculation_of({{1986, 4, 24, false}, varnel::engine::Branch::Wu}));
}
}  // namespace document_test
