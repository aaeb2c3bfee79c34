/*
 * Converts between Gregorian days and lunar dates by way of Julian day numbers. An index built
 * once from the year table lists each month by its first day; Gregorian days are looked up in it,
 * while lunar dates are checked against month lengths and then counted forward through the year
 * table.
 */
#include "engine/calendar/calendar.h"

#include <algorithm>
#include <array>

#include "engine/calendar/lunar_table.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
struct MonthStart {
    int day_number = 0;  // the Julian day number of the month's first day
    int year = 0;
    int month = 0;
    bool leap = false;
};

// Every month of the table with the Julian day number of its first day, leap months as months of
// their own, so a Gregorian day finds its lunar month by one search over sorted starts.
struct CalendarIndex {
    std::array<LeapHalves, kLunarYears> leap_of_year{};  // month 0: no leap month that year
    // 12 * 201 + 74 = 2486 entries, which the loop in index() fills exactly.
    std::array<MonthStart, 12 * kLunarYears + kLeapYears> months{};
    // The last month has no successor to mark its end, so the search needs this bound.
    int last_day_number = 0;
};

const CalendarIndex& index() {
    static const CalendarIndex built = [] {
        CalendarIndex table;
        // Spreads the leap rows out by year, so that a year's leap month is found by subscript.
        for (const LeapHalves& halves : leap_halves())
            table.leap_of_year[halves.year - kFirstLunarYear] = halves;
        std::size_t next = 0;
        for (int year = kFirstLunarYear; year <= kLastLunarYear; ++year) {
            const LeapHalves& halves = table.leap_of_year[year - kFirstLunarYear];
            for (int month = 1; month <= 12; ++month) {
                const int first = table_day_number(year, month, 1);
                table.months[next++] = {first, year, month, false};
                // The leap month goes in right after its ordinary month, which keeps the starts
                // ascending for the binary search. With 29 ordinary days, it starts 29 days after
                // the ordinary month does.
                if (month == halves.month)
                    table.months[next++] = {first + halves.ordinary_days, year, month, true};
            }
        }
        table.last_day_number =
            table_day_number(kLastLunarYear, 12, 1) + lunar_month_length(kLastLunarYear, 12) - 1;
        return table;
    }();
    return built;
}

bool in_table(int year) { return year >= kFirstLunarYear && year <= kLastLunarYear; }

QString month_text(const LunarDate& date) {
    return (date.leap ? u"闰"_s : QString()) + QString::number(date.month) + u"月"_s;
}
}  // namespace

QDate first_gregorian_day() { return QDate::fromJulianDay(kFirstJulianDay); }

QDate last_gregorian_day() { return QDate::fromJulianDay(index().last_day_number); }

int leap_month(int year) {
    return in_table(year) ? index().leap_of_year[year - kFirstLunarYear].month : 0;
}

// The table's length for a field with a leap month covers both halves, say 29 + 30 = 59, so such a
// month is answered from its LeapHalves row instead.
int lunar_month_days(int year, int month, bool leap) {
    if (!in_table(year) || month < 1 || month > 12) return 0;
    const LeapHalves& halves = index().leap_of_year[year - kFirstLunarYear];
    if (month != halves.month) return leap ? 0 : lunar_month_length(year, month);
    return leap ? halves.leap_days : halves.ordinary_days;
}

// The order matters: once year and month are in range, a length of 0 can only mean a leap month
// that the year lacks.
QString lunar_date_problem(const LunarDate& date) {
    if (!in_table(date.year))
        return u"农历年份须在%1至%2之间！"_s.arg(kFirstLunarYear).arg(kLastLunarYear);
    if (date.month < 1 || date.month > 12) return u"农历月份须在1至12之间！"_s;
    const int days = lunar_month_days(date.year, date.month, date.leap);
    if (days == 0) return u"农历%1年没有闰%2月！"_s.arg(date.year).arg(date.month);
    if (date.day < 1) return u"农历日期须在1至30之间！"_s;
    if (date.day > days)
        return u"农历%1年%2只有%3天，请重新选择日期！"_s.arg(
            QString::number(date.year), month_text(date), QString::number(days));
    return {};
}

// After an ordinary month of 30 days, day 5 of the leap month is counted as day 35 of the shared
// field.
int lunar_day_number(const LunarDate& date) {
    const int before = date.leap ? lunar_month_days(date.year, date.month, false) : 0;
    return table_day_number(date.year, date.month, before + date.day);
}

std::optional<LunarDate> lunar_from_gregorian(QDate date) {
    if (!date.isValid()) return std::nullopt;
    const CalendarIndex& table = index();
    const qint64 number = date.toJulianDay();
    if (number < kFirstJulianDay || number > table.last_day_number) return std::nullopt;
    // Finds the first month that starts after the day; the one before it holds the day. For
    // 2415051 that is the second entry, and stepping back gives day 1 of the first month.
    const auto after = std::upper_bound(
        table.months.begin(), table.months.end(), number,
        [](qint64 value, const MonthStart& start) { return value < start.day_number; });
    const MonthStart& month = *(after - 1);
    return LunarDate{month.year, month.month, int(number) - month.day_number + 1, month.leap};
}

QDate gregorian_from_lunar(const LunarDate& date) {
    // Checked first because table_day_number would quietly carry day 30 of a 29-day month into the
    // next month.
    if (!lunar_date_problem(date).isEmpty()) return {};
    return QDate::fromJulianDay(lunar_day_number(date));
}

QString lunar_date_text(const LunarDate& date) {
    return u"农历%1年%2%3日"_s.arg(QString::number(date.year), month_text(date),
                                   QString::number(date.day));
}
}  // namespace varnel::engine
