#pragma once
#include <QSqlDatabase>
#include <QString>

namespace varnel::cases {
// The version of the tables this program writes. A file of an older version is brought up to
// it when it is opened for writing; a newer one is left alone.
inline constexpr int kSchemaVersion = 2;

enum class SchemaFit { Current, Older, Newer, Unreadable };
SchemaFit schema_fit(QSqlDatabase& db);

// Runs every step from the file's version up to kSchemaVersion in one transaction: all of them
// or, on any failure, none. False on failure.
bool migrate(QSqlDatabase& db);
}  // namespace varnel::cases
