#pragma once
#include <QString>
#include <array>

namespace varnel::engine {
inline constexpr int kFirstLunarYear = 1920;
inline constexpr int kLastLunarYear = 2019;
inline constexpr int kLunarYears = kLastLunarYear - kFirstLunarYear + 1;

// Row k describes lunar year 1920 + k: "354=" then twelve two-digit month lengths; a leap
// month's days are folded into the month it follows.
const std::array<const char*, kLunarYears>& lunar_year_table();
int lunar_year_length(int year);
int lunar_month_length(int year, int month);

// Day number of a lunar date, lunar 1920-01-01 being day 1. The day is not checked against
// its month's length, so day 30 of a 29-day month is day 1 of the next.
int lunar_day_number(int year, int month, int day);
}  // namespace varnel::engine
