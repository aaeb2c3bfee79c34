#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <optional>

#include "cases/error.h"

// Everything the case library knows of SQLite: the file and its mode, the PRAGMAs, the schema
// version's home and the write lock. The rest of the library is standard SQL through QSqlQuery,
// so another Qt SQL driver could take this file's place.
namespace varnel::cases::sqlite {
inline constexpr auto kFileName = "cases.sqlite";

struct Opened {
    QString connection;  // the Qt SQL connection's name; empty when there is no database
    bool read_only = false;
    std::optional<Error> problem;  // why the file cannot be used; it was left untouched
};

// Opens the library file at `path` under the connection name `connection`. A file that is
// there is checked through a read-only connection before anything may write to it, so a file
// that is not a database, or a damaged one, keeps every byte. A missing file is made (owner
// only, 0600) when the folder can be written; when the folder or the file cannot be written the
// library opens read-only, and a missing file then gives no connection at all. A file of a schema
// version above `newest_version` was written by a later program and is left alone too.
Opened open_file(const QString& path, const QString& connection, int newest_version);
// Closes and forgets the connection.
void close(const QString& connection);

// The schema version the file carries, -1 when it cannot be read.
int schema_version(QSqlDatabase& db);
bool set_schema_version(QSqlDatabase& db, int version);
// Starts, on the query's database, a transaction that holds the write lock from its first
// statement, so that a second program saving at the same time waits for it instead of failing
// halfway. On failure the query holds the error.
bool begin_write(QSqlQuery& query);

// A write the database refused, said as what it is: a full disk, a library another program held
// too long, or another failure.
Error write_failure(const QSqlError& error);
// "命例库文件 … 已损坏或无法读取，程序没有改动它；命例库暂不能用。"
Error unreadable(const QString& path);
}  // namespace varnel::cases::sqlite
