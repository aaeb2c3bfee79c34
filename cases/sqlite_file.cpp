#include "cases/sqlite_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace varnel::cases::sqlite {
namespace {
// A second copy of the program saving at the same time holds the lock for milliseconds; five
// seconds is long enough for any save or import and short enough to report a stuck one.
constexpr int kBusyTimeoutMs = 5000;

bool can_write(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

enum class Mode {
    ReadWrite,
    ReadOnly,
    // Read-only in a folder that cannot be written: SQLite could not make the shared-memory file
    // a reader of a WAL file needs, so it reads the file as one nobody changes.
    Unchanging,
};

QSqlDatabase connect(const QString& path, const QString& connection, Mode mode) {
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
    QString options = u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(kBusyTimeoutMs);
    if (mode == Mode::Unchanging) {
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                           u"?immutable=1"_s);
        options += u";QSQLITE_OPEN_URI"_s;
    } else {
        db.setDatabaseName(path);
    }
    if (mode != Mode::ReadWrite) options += u";QSQLITE_OPEN_READONLY"_s;
    db.setConnectOptions(options);
    db.open();
    return db;
}

// The first single-value answer of a PRAGMA, invalid when it failed. `busy` tells whether it
// failed because another program held the file, which the busy timeout does not always wait
// out (while a file is first made, or its journal changed).
QVariant pragma(QSqlDatabase& db, const QString& statement, bool* busy = nullptr) {
    QSqlQuery query(db);
    if (query.exec(statement) && query.next()) return query.value(0);
    const QString code = query.lastError().nativeErrorCode();
    if (busy) *busy = code == u"5"_s || code == u"6"_s;  // SQLITE_BUSY, SQLITE_LOCKED
    return {};
}

void pause() { QThread::msleep(10); }

struct Probe {
    int version = -1;  // the schema version; -1 for a file that is not sound
    bool busy = false;
};

// Reads the whole file's structure without writing: a file that is not a database fails on
// its header, a damaged one in the check.
Probe probe(const QString& path, const QString& connection, Mode mode) {
    const QString name = connection + u"-probe"_s;
    Probe result;
    {
        QSqlDatabase db = connect(path, name, mode);
        if (db.isOpen() && pragma(db, u"PRAGMA quick_check"_s, &result.busy).toString() == u"ok"_s)
            result.version = schema_version(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// An empty file made by the program itself, so that it is the owner's alone from the start;
// SQLite gives its journal files the same mode. A second program that made it a moment earlier
// is no failure: nothing is truncated.
bool make_file(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
}  // namespace

Opened open_file(const QString& path, const QString& connection, int newest_version) {
    Opened opened;
    const QFileInfo info(path);
    const bool exists = info.exists() || info.isSymLink();
    if (exists && !info.isFile()) {
        opened.problem = unreadable(path);
        return opened;
    }
    const bool folder_writable = can_write(info.absolutePath());
    const Mode reading = folder_writable ? Mode::ReadOnly : Mode::Unchanging;
    const QDeadlineTimer deadline(kBusyTimeoutMs);
    if (exists) {
        Probe probed = probe(path, connection, reading);
        while (probed.busy && !deadline.hasExpired()) {
            pause();
            probed = probe(path, connection, reading);
        }
        const int version = probed.version;
        if (version < 0) {
            opened.problem = unreadable(path);
            return opened;
        }
        if (version > newest_version) {
            opened.problem =
                Error{Error::Kind::Newer,
                      u"命例库文件 %1 由较新版本的程序写成，程序没有改动它；命例库暂不能用。"_s.arg(
                          path)};
            return opened;
        }
    }
    const bool writable = folder_writable && (!exists || can_write(path));
    if (!writable) {
        opened.read_only = true;
        if (!exists) return opened;
        QSqlDatabase db = connect(path, connection, reading);
        if (!db.isOpen()) {
            db = {};  // the last handle goes before the connection
            close(connection);
            opened.problem = unreadable(path);
            return opened;
        }
        opened.connection = connection;
        return opened;
    }
    if (!exists && !make_file(path)) {
        opened.read_only = true;
        return opened;
    }
    QSqlDatabase db = connect(path, connection, Mode::ReadWrite);
    // WAL with a sync at each commit: a save that reported success is on disk, and readers
    // never see half of one. While a second program holds the file the mode stays as it was
    // for the moment, which is no damage: the file was sound, or new.
    bool wal = false;
    while (db.isOpen()) {
        wal = pragma(db, u"PRAGMA journal_mode=WAL"_s).toString() == u"wal"_s;
        if (wal || deadline.hasExpired()) break;
        pause();
    }
    const bool set_up = wal && QSqlQuery(db).exec(u"PRAGMA synchronous=FULL"_s);
    if (!set_up) {
        db = {};
        close(connection);
        opened.problem = unreadable(path);
        return opened;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    opened.connection = connection;
    return opened;
}

void close(const QString& connection) {
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

int schema_version(QSqlDatabase& db) {
    const QVariant version = pragma(db, u"PRAGMA user_version"_s);
    return version.isValid() ? version.toInt() : -1;
}

bool set_schema_version(QSqlDatabase& db, int version) {
    // A PRAGMA takes no bound parameter; the version is the program's own number.
    return QSqlQuery(db).exec(u"PRAGMA user_version = %1"_s.arg(version));
}

bool begin_write(QSqlQuery& query) { return query.exec(u"BEGIN IMMEDIATE"_s); }

Error write_failure(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (code == u"13"_s)
        return {Error::Kind::DiskFull, u"磁盘已满，命例库写入失败！"_s};  // SQLITE_FULL
    if (code == u"5"_s || code == u"6"_s)  // SQLITE_BUSY, SQLITE_LOCKED
        return {Error::Kind::Busy, u"命例库正被另一个程序使用，请稍后再试！"_s};
    return {Error::Kind::WriteFailed, u"命例库写入失败！"_s};
}

Error unreadable(const QString& path) {
    return {Error::Kind::Unreadable,
            u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。"_s.arg(path)};
}
}  // namespace varnel::cases::sqlite
