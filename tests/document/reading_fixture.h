#pragma once
#include <QString>

#include "document/reading.h"

namespace document_test {
// The reading of a birth, as the analysis window and the command line make it.
inline varnel::document::Reading reading_of(const varnel::engine::LunarBirth& birth) {
    return varnel::document::reading_of(varnel::engine::calculation_of(birth));
}

// Lunar 1986-4-24, period 午: 丙寅 癸巳 丙子 甲午, 虎.
inline varnel::document::Reading known_reading() {
    return reading_of({{1986, 4, 24, false}, varnel::engine::Branch::Wu});
}
}  // namespace document_test
