/*
 * Holds one constant table that gives each column its SQL name, heading, value type and flags, and
 * hands it out whole through columns() or one row at a time through info(). The array's size comes
 * from the last enumerator, so a surplus row fails to compile, but a forgotten one compiles and
 * leaves a blank entry at the end. Rows that stop after the sixth value take may_be_missing as
 * false, so the CSV import refuses a file without that heading if the column is an in_file one.
 */
#include "cases/columns.h"

#include <array>

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
using T = ValueType;
// clang-format off
const std::array<ColumnInfo, kColumnCount> kColumns = {{
    {Column::Id,         "id"_L1,          QString(),      T::Key,       false, false},
    {Column::Name,       "name"_L1,        u"名称"_s,      T::Text,      true,  true},
    {Column::Kind,       "kind"_L1,        u"历法"_s,      T::BirthKind, true,  false},
    {Column::LunarYear,  "lunar_year"_L1,  u"农历年"_s,    T::Integer,   true,  false},
    {Column::LunarMonth, "lunar_month"_L1, u"农历月"_s,    T::Integer,   true,  false},
    {Column::LunarDay,   "lunar_day"_L1,   u"农历日"_s,    T::Integer,   true,  false},
    {Column::Leap,       "leap"_L1,        u"闰月"_s,      T::Flag,      true,  false},
    {Column::Period,     "period"_L1,      u"时辰"_s,      T::Text,      true,  false},
    {Column::Moment,     "moment"_L1,      u"公历时刻"_s,  T::Text,      true,  false},
    {Column::Zone,       "zone"_L1,        u"时区"_s,      T::Text,      true,  false},
    {Column::Longitude,  "longitude"_L1,   u"经度"_s,      T::Real,      true,  false},
    {Column::Sex,        "sex"_L1,         u"性别"_s,      T::Text,      true,  false},
    {Column::Note,       "note"_L1,        u"备注"_s,      T::Text,      true,  true},
    {Column::SavedAt,    "saved_at"_L1,    u"保存时间"_s,  T::Time,      true,  false},
    {Column::ChangedAt,  "changed_at"_L1,  u"修改时间"_s,  T::Time,      true,  false},
    {Column::Tags,       "tags"_L1,        u"标签"_s,      T::Text,      true,  true,  true},
    {Column::ZiHour,     "zi_hour"_L1,     u"子时规则"_s,  T::Text,      true,  false, true},
    {Column::QiYun,      "qi_yun"_L1,      u"起运算法"_s,  T::Text,      true,  false, true},
    {Column::SavedVersion, "saved_version"_L1, u"排盘版本"_s, T::Text,   false, false},
    {Column::YearPillar, "year_pillar"_L1, u"年柱"_s,      T::Text,      false, false},
    {Column::MonthPillar, "month_pillar"_L1, u"月柱"_s,    T::Text,      false, false},
    {Column::DayPillar,  "day_pillar"_L1,  u"日柱"_s,      T::Text,      false, false},
    {Column::HourPillar, "hour_pillar"_L1, u"时柱"_s,      T::Text,      false, false},
    {Column::LuckStart,  "luck_start"_L1,  u"起运"_s,      T::Text,      false, false},
    {Column::Revision,   "revision"_L1,    u"版本号"_s,    T::Integer,   false, false},
}};
// clang-format on
}  // namespace

// The span views the static table without copying it, so it stays valid while the program runs.
// Row order sets the order of exported cells: the CSV code walks this span and keeps the in_file
// rows, 17 of the 25, from Name to QiYun. Import matches headings instead, so changing a heading
// makes files exported earlier unreadable.
std::span<const ColumnInfo> columns() { return kColumns; }

// The table is in the enum's order, so a column's entry is found by its number.
const ColumnInfo& info(Column column) { return kColumns[std::size_t(column)]; }
}  // namespace varnel::cases
