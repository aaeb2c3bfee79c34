#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace varnel::cases {
// The version of the tables this program writes. A file of an older version is brought up to
// it when it is opened for writing; a newer one is left alone.
inline constexpr int kSchemaVersion = 2;

// What a database is to this program. The version alone is no proof of the tables: a library
// whose table was renamed, dropped or lost a column does not fit, and a database of version 0
// that holds anything is another program's.
enum class SchemaFit {
    Current,     // the tables of this version, every column there
    Older,       // brought up to date at the first write
    Empty,       // nothing in it yet: the tables are made at the first write
    Newer,       // written by a later program
    Foreign,     // not a case library
    Unfit,       // the version of a library, without its table or a column of it
    Unreadable,  // the version or the tables cannot be read
};
SchemaFit schema_fit(QSqlDatabase& db);

// Runs every step from the file's version up to kSchemaVersion in one transaction: all of them
// or, on any failure, none. A database of version 0 is only taken while it is empty. False on
// failure, with the error of the statement that failed in `error` where there was one.
bool migrate(QSqlDatabase& db, QSqlError* error);
}  // namespace varnel::cases
