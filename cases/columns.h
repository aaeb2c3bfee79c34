#pragma once
#include <QLatin1StringView>
#include <QString>
#include <span>

namespace varnel::cases {
// The columns a case is kept in, named once: the library's SQL, the CSV file and the 命例库
// window all take their names and headings from columns(), and read a row by these names, never
// by position. A new column is a new entry here (and a schema step for the SQL).
enum class Column {
    Id,
    Name,
    Kind,
    LunarYear,
    LunarMonth,
    LunarDay,
    Leap,
    Period,
    Moment,
    Zone,
    Longitude,
    Sex,
    Note,
    SavedAt,
    ChangedAt,
    Tags,
    ZiHour,
    QiYun,
    // The chart by the solar terms as it was when the case was saved or last recharted: the
    // program's version, the four pillars in characters and the luck start as the JSON gives it.
    SavedVersion,
    YearPillar,
    MonthPillar,
    DayPillar,
    HourPillar,
    LuckStart,
    // Counts the case's changes, so a desk saving over a case another desk changed is told.
    Revision,
};

// How a column's value is typed, so each medium spells it its own way (SQLite keeps times as
// milliseconds, the CSV file as ISO text).
enum class ValueType { Key, Text, Integer, Real, Flag, Time, BirthKind };

struct ColumnInfo {
    Column column;
    QLatin1StringView sql;  // the column of the table `cases`
    QString heading;        // the CSV file's header and the window's column heading
    ValueType type;
    bool in_file;   // exported and imported; the library's own key is not
    bool editable;  // can be changed in place after the case is saved
    // A file exported before the column was added lacks it: such a file still imports, with the
    // column's value as a case saved then has it.
    bool may_be_missing = false;
};

// Every column, in the order of the CSV file.
std::span<const ColumnInfo> columns();
const ColumnInfo& info(Column column);
inline QLatin1StringView sql_name(Column column) { return info(column).sql; }
inline const QString& heading(Column column) { return info(column).heading; }

inline constexpr int kColumnCount = int(Column::Revision) + 1;
}  // namespace varnel::cases
