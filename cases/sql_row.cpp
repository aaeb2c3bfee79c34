/*
 * Carries cases between the table's rows and the program's values, with statements built from the
 * column table so that names and placeholders agree. For writing, a statement is prepared from a
 * set of columns and the bind that fits it passes each value through to_sql. For reading,
 * positions looks the columns up once for a query, then row_from or listed_from is called on each
 * row.
 */
#include "cases/sql_row.h"

#include <QSqlRecord>

#include "cases/tags.h"

using namespace Qt::StringLiterals;

namespace varnel::cases::sql {
namespace {
// Both words are stored in the rows. If one were changed here, rows already written with it would
// no longer be recognised as that kind.
constexpr QLatin1StringView kLunar = "lunar"_L1;
constexpr QLatin1StringView kGregorian = "gregorian"_L1;

// PostgreSQL's driver gives a positive BIGINT as an unsigned number.
bool is_whole(const QVariant& value) {
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ||
           value.typeId() == QMetaType::ULongLong;
}

// A time as milliseconds since 1970; anything else is no time.
QDateTime time_from(const QVariant& value) {
    return is_whole(value) ? QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC)
                           : QDateTime();
}

QVariant from_sql(Column column, const QVariant& value) {
    // Tested before the type, since a null from a driver can carry a type of its own and would
    // then be read as 0 or an empty text.
    if (value.isNull()) return {};
    switch (info(column).type) {
        case ValueType::Key:
            return value.toLongLong();
        case ValueType::Integer:
            // A value of another type is kept as its text, here and in the cases below. Converted
            // at once, a word such as abc would become 0 and pass for a real number.
            return is_whole(value) ? QVariant(value.toInt()) : QVariant(value.toString());
        case ValueType::Real:
            return is_whole(value) || value.typeId() == QMetaType::Double
                       ? QVariant(value.toDouble())
                       : QVariant(value.toString());
        case ValueType::Flag:
            return is_whole(value) ? QVariant(value.toLongLong() != 0) : QVariant(value.toString());
        case ValueType::Time:
            return is_whole(value) ? QVariant(time_from(value)) : QVariant(value.toString());
        case ValueType::BirthKind:
            if (value.toString() == kLunar) return int(BirthKind::Lunar);
            if (value.toString() == kGregorian) return int(BirthKind::Gregorian);
            // A kind that is neither word stays text, which tells it from the int of a known kind.
            return value.toString();
        case ValueType::Text:
            break;
    }
    return value.toString();
}
}  // namespace

QVariant to_sql(Column column, const QVariant& value) {
    if (value.isNull()) return {};
    switch (info(column).type) {
        case ValueType::Flag:
            return value.toBool() ? 1 : 0;
        case ValueType::Time:
            return value.toDateTime().toMSecsSinceEpoch();
        case ValueType::BirthKind:
            // Any kind but Gregorian is written as lunar, so a further kind needs a branch here
            // and one in from_sql.
            return value.toInt() == int(BirthKind::Gregorian) ? QString(kGregorian)
                                                              : QString(kLunar);
        default:
            return value;
    }
}

QString column_list() {
    QStringList names;
    for (const ColumnInfo& column : columns()) names.append(column.sql);
    return names.join(u", "_s);
}

QString insert_statement() {
    QStringList names, places;
    for (const ColumnInfo& column : columns()) {
        // The key is left out so that the database gives the new row its id.
        if (column.type == ValueType::Key) continue;
        names.append(column.sql);
        places.append(u':' + column.sql);
    }
    return u"INSERT INTO cases (%1) VALUES (%2)"_s.arg(names.join(u", "_s), places.join(u", "_s));
}

void bind(QSqlQuery& query, const CaseRow& row) {
    // Made once: an import binds every column of a million rows.
    static const QStringList places = [] {
        QStringList names;
        // The key gets a name here too, though it is not bound below: without it the names after
        // it would move up by one.
        for (const ColumnInfo& column : columns()) names.append(u':' + column.sql);
        return names;
    }();
    for (const ColumnInfo& column : columns()) {
        if (column.type == ValueType::Key) continue;
        // The names were listed in table order but are looked up by the column's enum value, so
        // the column table has to keep the order of the enum.
        query.bindValue(places[qsizetype(column.column)],
                        to_sql(column.column, row[column.column]));
    }
}

// For name and note this gives UPDATE cases SET name = :name, note = :note WHERE id = :id. The set
// must not be empty, and Column::Id has to be bound along with it. The revision is not counted up.
QString update_statement(const QList<Column>& set) {
    QStringList assignments;
    for (const Column column : set) assignments.append(u"%1 = :%1"_s.arg(sql_name(column)));
    return u"UPDATE cases SET %1 WHERE %2 = :%2"_s.arg(assignments.join(u", "_s),
                                                       sql_name(Column::Id));
}

QString change_statement(const QList<Column>& set, bool checked) {
    QStringList assignments;
    for (const Column column : set) assignments.append(u"%1 = :%1"_s.arg(sql_name(column)));
    const QLatin1StringView revision = sql_name(Column::Revision);
    // Counted by the database from the stored value, so :revision stays free for the check below.
    // The set must not hold the revision itself, or it would be assigned twice.
    assignments.append(u"%1 = %1 + 1"_s.arg(revision));
    QString statement = u"UPDATE cases SET %1 WHERE %2 = :%2"_s.arg(assignments.join(u", "_s),
                                                                    sql_name(Column::Id));
    // If the revision has moved on, the statement still succeeds but changes no row; only the
    // number of rows affected tells the caller.
    if (checked) statement += u" AND %1 = :%1"_s.arg(revision);
    return statement;
}

void bind(QSqlQuery& query, const CaseRow& row, const QList<Column>& only) {
    for (const Column column : only)
        query.bindValue(u':' + sql_name(column), to_sql(column, row[column]));
}

Positions positions(const QSqlQuery& query) {
    const QSqlRecord record = query.record();
    Positions found;
    for (const ColumnInfo& column : columns())
        found[std::size_t(column.column)] = record.indexOf(column.sql);
    return found;
}

CaseRow row_from(const QSqlQuery& query, const Positions& positions) {
    CaseRow row;
    for (const ColumnInfo& column : columns()) {
        const int at = positions[std::size_t(column.column)];
        // A column the query did not select is skipped and stays as a fresh CaseRow has it.
        if (at >= 0) row[column.column] = from_sql(column.column, query.value(at));
    }
    return row;
}

ListedCase listed_from(const QSqlQuery& query, const Positions& positions) {
    const auto value = [&](Column column) {
        const int at = positions[std::size_t(column)];
        // A column the answer lacks gives an empty value, which the conversions below turn into 0
        // or an empty text.
        return at >= 0 ? query.value(at) : QVariant();
    };
    ListedCase c;
    c.id = value(Column::Id).toLongLong();
    c.name = value(Column::Name).toString();
    c.note = value(Column::Note).toString();
    // Most cases have no tags; a text the library did not write is read as tags_of_text reads it.
    if (const QString tags = value(Column::Tags).toString(); !tags.isEmpty()) {
        const auto read = tags_of_text(tags);
        // Split and joined again, so the text has the form tags_text gives. Tags that cannot be
        // read count as none.
        c.tags = tags_text(read ? *read : QStringList());
    }
    // The saved version alone decides whether there is a chart; a pillar missing beside it becomes
    // an empty text.
    if (!value(Column::SavedVersion).isNull()) {
        c.pillars.emplace();
        const std::array pillars = {Column::YearPillar, Column::MonthPillar, Column::DayPillar,
                                    Column::HourPillar};
        for (std::size_t place = 0; place < pillars.size(); ++place)
            (*c.pillars)[place] = value(pillars[place]).toString();
    }
    c.changed_at = time_from(value(Column::ChangedAt));
    // Without a usable time of change, the case is listed by the time it was saved.
    if (!c.changed_at.isValid()) c.changed_at = time_from(value(Column::SavedAt));
    const QVariant revision = value(Column::Revision);
    // A revision held as text is still read, 3 from "3"; what is not a whole number gives 0.
    c.revision = is_whole(revision) ? revision.toInt() : revision.toString().toInt();
    return c;
}
}  // namespace varnel::cases::sql
