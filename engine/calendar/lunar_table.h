#pragma once
#include <QString>
#include <array>

namespace varnel::engine {
inline constexpr int kFirstLunarYear = 1900;
inline constexpr int kLastLunarYear = 2100;
inline constexpr int kLunarYears = kLastLunarYear - kFirstLunarYear + 1;
// The Julian day number of lunar 1900-01-01, Gregorian 1900-01-31, where the table starts.
inline constexpr int kFirstJulianDay = 2415051;

// Row k describes lunar year 1900 + k: "354=" then twelve two-digit month lengths; a leap
// month's days are folded into the month it follows.
const std::array<const char*, kLunarYears>& lunar_year_table();
int lunar_year_length(int year);
int lunar_month_length(int year, int month);

// The year table keeps a leap month inside the field of the month it follows; these are the two
// halves of each such field, the ordinary month first. Ordered by year.
struct LeapHalves {
    int year = 0;
    int month = 0;  // the number the leap month shares with the month before it
    int ordinary_days = 0;
    int leap_days = 0;
};
inline constexpr int kLeapYears = 74;
const std::array<LeapHalves, kLeapYears>& leap_halves();

// The Julian day number of a day of the year table's fields: the first day of the table, then the
// days of the years and month fields before, plus the day. The day is not checked against its
// month's length, so day 30 of a 29-day month is day 1 of the next; a leap month is not known
// here (calendar.h's lunar_day_number counts a date of one).
int table_day_number(int year, int month, int day);
}  // namespace varnel::engine
