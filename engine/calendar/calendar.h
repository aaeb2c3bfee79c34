#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace varnel::engine {
struct LunarDate {
    int year = 0;
    int month = 0;      // 1..12
    int day = 0;        // 1..30
    bool leap = false;  // a day of the leap month that follows `month`

    bool operator==(const LunarDate&) const = default;
};

// The Gregorian days of lunar 1900-01-01 and lunar 2100-12-29, the ends of the table.
QDate first_gregorian_day();
QDate last_gregorian_day();

// The month a year's leap month follows, 0 when the year has none or lies outside the table.
int leap_month(int year);
// Days of a month, or with leap of the leap month that follows it; 0 when there is no such month.
int lunar_month_days(int year, int month, bool leap);

// Why a lunar date does not exist, in the words the user reads; empty when it does.
QString lunar_date_problem(const LunarDate& date);

// The Julian day number of a date. A day of a leap month lies after the whole ordinary month,
// which the year table holds in the same field. The date must exist.
int lunar_day_number(const LunarDate& date);

// Both directions for 1900-01-31 .. 2101-01-28: nothing (an invalid QDate) outside the table or
// for a lunar date that does not exist.
std::optional<LunarDate> lunar_from_gregorian(QDate date);
QDate gregorian_from_lunar(const LunarDate& date);

// "农历1986年4月24日", with 闰 before the month of a leap month.
QString lunar_date_text(const LunarDate& date);
}  // namespace varnel::engine
