#pragma once
#include <QVariant>
#include <array>

#include "cases/case.h"
#include "cases/columns.h"

namespace varnel::cases {
// The value of Column::Kind in a row; each medium spells it its own way.
enum class BirthKind { Lunar, Gregorian };

// A case as one typed value a column, the form the SQL binds and reads and the CSV file writes
// and reads: text (QString), numbers (int, double), the leap flag (bool), the kind (BirthKind as
// int), times (QDateTime in UTC) and the key (qint64); a null QVariant for a column the birth
// does not use. A medium that cannot read a cell as its column's type leaves the cell's text
// there, so the refusal can quote it.
class CaseRow {
public:
    const QVariant& operator[](Column column) const { return values_[std::size_t(column)]; }
    QVariant& operator[](Column column) { return values_[std::size_t(column)]; }

private:
    std::array<QVariant, kColumnCount> values_;
};

CaseRow row_of(const Case& c);

// What a row's values make. `refusal` is why they make no case (the first reason found, in the
// user's words), empty when they make one; `c` holds all that could be read either way, so a row
// edited by hand in the library still lists, and gives no chart when it is opened.
struct DecodedRow {
    Case c;
    QString refusal;
};
enum class RowCheck {
    Values,  // the values only, as the library reads its own rows
    Chart,   // and that the birth gives a chart, as an import must
};
DecodedRow case_of(const CaseRow& row, RowCheck check = RowCheck::Values);

// The columns a birth is kept in, of either kind.
inline constexpr std::array kBirthColumns = {
    Column::Kind,   Column::LunarYear, Column::LunarMonth, Column::LunarDay, Column::Leap,
    Column::Period, Column::Moment,    Column::Zone,       Column::Longitude};

// The columns a saved chart is kept in: a step of the schema fills them for the cases saved
// before there were any, a recharting writes them again.
inline constexpr std::array kSavedChartColumns = {Column::SavedVersion, Column::YearPillar,
                                                  Column::MonthPillar,  Column::DayPillar,
                                                  Column::HourPillar,   Column::LuckStart};

// What the list shows of a case (Library::listing reads it of every case), and the columns it
// reads it from.
ListedCase listed_of(const Case& c);
inline constexpr std::array kListedColumns = {
    Column::Id,          Column::Name,      Column::Note,         Column::SavedAt,
    Column::ChangedAt,   Column::Tags,      Column::SavedVersion, Column::YearPillar,
    Column::MonthPillar, Column::DayPillar, Column::HourPillar,   Column::Revision};
}  // namespace varnel::cases
