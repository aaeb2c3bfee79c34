#pragma once
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <array>

#include "cases/case_row.h"

// A case's row as the table `cases` holds it: the statements are made from the column table,
// values are bound and read by column name, and each value type is spelled as SQL keeps it.
namespace varnel::cases::sql {
// "id, name, kind, …": every column, for a SELECT.
QString column_list();
// "INSERT INTO cases (name, …) VALUES (:name, …)": every column but the key.
QString insert_statement();
void bind(QSqlQuery& query, const CaseRow& row);
// "UPDATE cases SET a = :a, … WHERE id = :id": the columns given, of the case of that key.
QString update_statement(const QList<Column>& set);
// The same for a change a desk makes: the case's revision counted up with it, and where
// `checked`, the case changed only while its revision is still :revision, the one the desk read.
QString change_statement(const QList<Column>& set, bool checked);
// Binds only the columns given.
void bind(QSqlQuery& query, const CaseRow& row, const QList<Column>& only);

// Where each column is in the answer of a query, found by its name; -1 for one it lacks.
using Positions = std::array<int, kColumnCount>;
Positions positions(const QSqlQuery& query);
CaseRow row_from(const QSqlQuery& query, const Positions& positions);
// A row of a query that selected the columns of kListedColumns, as listed_of(case_of(row_from(…)))
// reads it, without the case between: the list reads thousands.
ListedCase listed_from(const QSqlQuery& query, const Positions& positions);
// The value to bind for a column (the leap flag as 0 or 1, a time as milliseconds).
QVariant to_sql(Column column, const QVariant& value);
}  // namespace varnel::cases::sql
