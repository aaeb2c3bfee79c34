#pragma once
#include <array>
#include <cstdint>

// The table of solar terms the build writes (engine/tabler), read only by solar_terms.cpp.
namespace varnel::engine {
// 1900-2100 and a year either side, so that a birth on the first or last days of the range still
// has its 节 before and after.
inline constexpr int kFirstTermYear = 1899;
inline constexpr int kLastTermYear = 2101;
inline constexpr int kTermsPerYear = 24;
inline constexpr int kTabledTerms = (kLastTermYear - kFirstTermYear + 1) * kTermsPerYear;

// Minutes from 1900-01-01 00:00 China standard time, year by year, 小寒 first.
extern const std::array<std::int32_t, kTabledTerms> kSolarTermMinutes;
}  // namespace varnel::engine
