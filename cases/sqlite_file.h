#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <optional>

#include "cases/error.h"
#include "cases/progress.h"

// Everything the case library knows of SQLite: the file and its mode, the driver, the PRAGMAs,
// the checks of a file. What SQLite says differently from PostgreSQL is in dialect.h; the rest
// of the library is standard SQL through QSqlQuery.
namespace varnel::cases::sqlite {
inline constexpr auto kFileName = "cases.sqlite";
// A second copy of the program saving at the same time holds the lock for milliseconds; five
// seconds is long enough for any save or import and short enough to report a stuck one.
inline constexpr int kBusyTimeoutMs = 5000;

// Whether Qt's SQLite driver is installed (a source install may lack it).
bool driver_available();
// "缺少 Qt 的 SQLite 驱动 …": what to install.
Error no_driver();

// How a connection opens the file.
enum class Mode {
    Writing,     // read and write; the first change sets up WAL and the owner's mode
    Reading,     // opened for writing but refusing every change, so that closing it removes
                 // the shared-memory and WAL files it made, as a writer's closing does
    ReadOnly,    // read-only, beside the WAL files another program has open
    Unchanging,  // read-only, making no file at all: for a file nobody is writing now (it has
                 // no WAL file) in a folder that cannot be written or on a disk that is full
};
// The read-only mode for the file at `path`: Unchanging when no program is writing it.
Mode read_only_mode(const QString& path);

// Opens a connection of that name; false (and the connection closed) when the file cannot be.
bool connect(const QString& path, const QString& connection, Mode mode);
// Closes and forgets the connection.
void close(const QString& connection);

// Whether the folder (or the file) can be written, and whether its disk has room for a save.
bool can_write(const QString& path);
bool room_to_write(const QString& folder);
// An empty file made by the program, the owner's alone from the start; false when it cannot be.
bool make_file(const QString& path);

// A quick check of the file's structure; `busy` says whether another program held the file.
bool sound(QSqlDatabase& db, bool* busy);
// The full check, indexes against their tables included, before the first write of a run.
bool intact(QSqlDatabase& db);
// WAL with a sync at each commit, and the owner's mode for the file; the error when another
// program held the file too long or the disk refused.
std::optional<Error> set_up_writing(QSqlDatabase& db, const QString& path);

// Ends that transaction; false, with the database's error (its code included) in `error`, when
// the commit fails, and the transaction is then taken back.
bool commit(QSqlDatabase& db, QSqlError* error);
void rollback(QSqlDatabase& db);

// A write the database refused, said as what it is: a full disk (of the folder `folder`), a
// library another program held too long, or another failure.
Error write_failure(const QSqlError& error, const QString& folder);
// How a copy ended.
enum class Copied { Done, Cancelled, DiskFull, Failed };
// A consistent copy of the database at `source` into the empty file `target`, as of the moment it
// began however other programs write meanwhile, a file that needs no WAL file beside it;
// `progress` is told the pages copied, of how many.
Copied copy_database(const QString& source, const QString& target, const Progress& progress);
// Attaches the database at `path` to the connection under `name`, and takes it off again.
bool attach(QSqlDatabase& db, const QString& path, const QString& name);
void detach(QSqlDatabase& db, const QString& name);
// "命例库文件 … 已损坏或无法读取，程序没有改动它；命例库暂不能用。"
Error unreadable(const QString& path);
}  // namespace varnel::cases::sqlite
