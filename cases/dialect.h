#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <optional>

#include "cases/error.h"

// What the two databases of the library say differently. The library's SQL is written once;
// where SQLite and PostgreSQL disagree (a column's type, where the schema version lives, how a
// writer takes the lock) it asks here, and here alone the connection's driver is looked at.
namespace varnel::cases::dialect {
// Whether the connection is to a PostgreSQL server rather than a SQLite file.
bool on_server(const QSqlDatabase& db);
bool on_server(const QSqlQuery& query);

// A statement of the schema with its types filled in: %ID (the key the database numbers),
// %BIG (a 64-bit whole number) and %REAL (a double).
QString with_types(const QSqlDatabase& db, QString statement);

// The schema version the database carries (0 for none yet), -1 when it cannot be read. A
// SQLite file keeps it in its header; PostgreSQL has no such place, so a one-row table holds it.
int schema_version(QSqlDatabase& db);
bool set_schema_version(QSqlDatabase& db, int version);
// Whether the database holds no table of any program.
std::optional<bool> empty(QSqlDatabase& db);

// Starts a transaction that holds the library's write lock from its first statement, so that
// a second writer waits for it instead of failing halfway. On failure the query holds the error.
bool begin_write(QSqlQuery& query);

// The PostgreSQL driver's name, and what to install where it is missing.
bool server_driver_available();
Error no_server_driver();
// Opens a connection of that name to the server the keyword string names, with the password
// given (held by the driver in memory) or, without one, the password libpq finds itself; false
// (the error in `error`, the connection closed) when it cannot.
bool connect_server(const QString& conninfo, const QString& password, const QString& connection,
                    QSqlError* error);
// "无法连接命例库服务器：…": a server that cannot be reached, or a connection lost; of the kind
// LoginRefused where the server asked for a password and had none or a wrong one.
Error unreachable(const QSqlError& error);
// A write the server refused: the connection lost, or another failure.
Error server_write_failure(const QSqlError& error);
// Whether the error is of a connection that is gone.
bool connection_lost(const QSqlError& error);
}  // namespace varnel::cases::dialect
