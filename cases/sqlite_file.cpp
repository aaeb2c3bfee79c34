#include "cases/sqlite_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <atomic>

#include "cases/logging.h"

using namespace Qt::StringLiterals;

namespace varnel::cases::sqlite {
namespace {
const QString kDriver = u"QSQLITE"_s;
// A writer needs its shared-memory file (32 KiB) and room for the pages of a save in the WAL
// file; with less than this free, SQLite would fail half-way and leave both files behind.
constexpr qint64 kRoomNeeded = 256 * 1024;

// SQLITE_BUSY, SQLITE_LOCKED: another connection holds the file.
bool busy_code(const QString& code) { return code == u"5"_s || code == u"6"_s; }

// The first single-value answer of a PRAGMA or query, invalid when it failed. `busy` tells
// whether it failed because another program held the file, which the busy timeout does not
// always wait out (while a file is first made, or its journal changed).
QVariant answer(QSqlDatabase& db, const QString& statement, bool* busy = nullptr) {
    QSqlQuery query(db);
    if (query.exec(statement) && query.next()) return query.value(0);
    if (busy) *busy = busy_code(query.lastError().nativeErrorCode());
    qCWarning(logging).noquote() << "query failed:" << statement << "--"
                                 << query.lastError().text();
    return {};
}

void pause() { QThread::msleep(10); }
}  // namespace

bool driver_available() { return QSqlDatabase::isDriverAvailable(kDriver); }

Error no_driver() {
    return {
        Error::Kind::NoDriver,
        u"缺少 Qt 的 SQLite 驱动（Debian 软件包 libqt6sql6-sqlite），命例库不能用；程序没有创建或改动任何文件。"_s};
}

Mode read_only_mode(const QString& path) {
    const QFileInfo wal(path + u"-wal"_s);
    return wal.exists() ? Mode::ReadOnly : Mode::Unchanging;
}

bool connect(const QString& path, const QString& connection, Mode mode) {
    bool open = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, connection);
        QString options = u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(kBusyTimeoutMs);
        if (mode == Mode::Unchanging) {
            db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                               u"?immutable=1"_s);
            options += u";QSQLITE_OPEN_URI"_s;
        } else {
            db.setDatabaseName(path);
        }
        if (mode == Mode::ReadOnly || mode == Mode::Unchanging)
            options += u";QSQLITE_OPEN_READONLY"_s;
        db.setConnectOptions(options);
        open = db.open();
        // LIKE tells capitals from small letters, as tags do and as PostgreSQL's LIKE does.
        if (open) open = QSqlQuery(db).exec(u"PRAGMA case_sensitive_like = ON"_s);
        if (open && mode == Mode::Reading) open = QSqlQuery(db).exec(u"PRAGMA query_only = 1"_s);
        if (!open)
            qCWarning(logging).noquote() << "cannot open" << path << "--" << db.lastError().text();
    }
    if (!open) close(connection);
    return open;
}

void close(const QString& connection) {
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

bool can_write(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

bool room_to_write(const QString& folder) {
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0) return true;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize) >= kRoomNeeded;
}

// A second program that made it a moment earlier is no failure: nothing is truncated.
bool make_file(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool sound(QSqlDatabase& db, bool* busy) {
    return answer(db, u"PRAGMA quick_check"_s, busy).toString() == u"ok"_s;
}

bool intact(QSqlDatabase& db) {
    QSqlQuery query(db);
    // Each problem found is a row; a sound file gives the one row "ok".
    if (!query.exec(u"PRAGMA integrity_check(1)"_s) || !query.next()) return false;
    const QString verdict = query.value(0).toString();
    if (verdict != u"ok"_s) qCWarning(logging).noquote() << "integrity check:" << verdict;
    return verdict == u"ok"_s;
}

std::optional<Error> set_up_writing(QSqlDatabase& db, const QString& path) {
    // WAL with a sync at each commit: a save that reported success is on disk, and readers
    // never see half of one. While a second program holds the file the mode stays as it was
    // for the moment, so the change is tried again until the busy timeout.
    const QDeadlineTimer deadline(kBusyTimeoutMs);
    bool busy = false;
    bool wal = false;
    while (true) {
        wal = answer(db, u"PRAGMA journal_mode=WAL"_s, &busy).toString() == u"wal"_s;
        if (wal || !busy || deadline.hasExpired()) break;
        pause();
    }
    QSqlQuery query(db);
    if (!wal || !query.exec(u"PRAGMA synchronous=FULL"_s)) {
        if (busy) return Error{Error::Kind::Busy, u"命例库正被另一个程序使用，请稍后再试！"_s};
        return write_failure(query.lastError(), QFileInfo(path).absolutePath());
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return std::nullopt;
}

bool commit(QSqlDatabase& db, QSqlError* error) {
    // Through a query of its own: QSqlDatabase::commit() keeps no code of the error, and a full
    // disk shows first at the commit.
    QSqlQuery query(db);
    if (query.exec(u"COMMIT"_s)) return true;
    *error = query.lastError();
    qCWarning(logging).noquote() << "commit failed:" << error->text();
    rollback(db);
    return false;
}

void rollback(QSqlDatabase& db) { QSqlQuery(db).exec(u"ROLLBACK"_s); }

Error write_failure(const QSqlError& error, const QString& folder) {
    const QString code = error.nativeErrorCode();
    qCWarning(logging).noquote() << "write failed:" << error.text() << "code" << code;
    // SQLITE_FULL, or an I/O error of a disk that has no room left (the shared-memory file
    // could not grow).
    if (code == u"13"_s || (code == u"10"_s && !room_to_write(folder)))
        return {Error::Kind::DiskFull, u"磁盘已满，命例库写入失败！"_s};
    if (busy_code(code)) return {Error::Kind::Busy, u"命例库正被另一个程序使用，请稍后再试！"_s};
    return {Error::Kind::WriteFailed, u"命例库写入失败！"_s};
}

namespace {
// The connection's own handle, for what Qt's driver does not offer; Debian's driver is built on
// the system's SQLite, the library the program links.
sqlite3* handle_of(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

Copied copy_pages(QSqlDatabase& source, QSqlDatabase& target, const Progress& progress) {
    // 512 KiB of 4 KiB pages between two reports: often enough for a progress bar and a cancel.
    constexpr int kPagesAStep = 128;
    sqlite3* from = handle_of(source);
    sqlite3* to = handle_of(target);
    // One read transaction under every step: without it each step would read the library anew
    // and start over whenever another program had saved since the last.
    QSqlQuery read(source);
    if (!from || !to || !read.exec(u"BEGIN"_s) ||
        !read.exec(u"SELECT count(*) FROM sqlite_schema"_s) || !read.next())
        return Copied::Failed;
    read.finish();
    Copied copied = Copied::Failed;
    if (sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main")) {
        int step = SQLITE_OK;
        while (step == SQLITE_OK) {
            step = sqlite3_backup_step(backup, kPagesAStep);
            if (step != SQLITE_OK && step != SQLITE_DONE) break;
            const int pages = sqlite3_backup_pagecount(backup);
            if (progress && !progress(pages - sqlite3_backup_remaining(backup), pages)) {
                copied = Copied::Cancelled;
                break;
            }
            if (step == SQLITE_DONE) copied = Copied::Done;
        }
        sqlite3_backup_finish(backup);
        if (step != SQLITE_OK && step != SQLITE_DONE) {
            qCWarning(logging).noquote() << "copy failed:" << sqlite3_errstr(step);
            const int code = step & 0xff;
            // A full disk, said either way (see write_failure).
            if (code == SQLITE_FULL ||
                (code == SQLITE_IOERR && !room_to_write(QFileInfo(target.databaseName()).path())))
                copied = Copied::DiskFull;
        }
    } else {
        qCWarning(logging).noquote() << "copy failed:" << sqlite3_errmsg(to);
    }
    read.exec(u"COMMIT"_s);
    // The copy took the library's WAL mode with its pages: a file to keep is better without.
    if (copied == Copied::Done &&
        answer(target, u"PRAGMA journal_mode=DELETE"_s).toString() != u"delete"_s)
        copied = Copied::Failed;
    return copied;
}
}  // namespace

Copied copy_database(const QString& source, const QString& target, const Progress& progress) {
    static std::atomic<int> count = 0;
    const QString name = u"varnel-copy-%1"_s.arg(++count);
    const QString target_name = name + u"-target"_s;
    Copied copied = Copied::Failed;
    // Read-only, without query_only: the copy only reads the source, and writes only the target.
    if (!connect(source, name, Mode::ReadOnly)) return copied;
    if (connect(target, target_name, Mode::Writing)) {
        {
            QSqlDatabase from = QSqlDatabase::database(name);
            QSqlDatabase to = QSqlDatabase::database(target_name);
            copied = copy_pages(from, to, progress);
        }
        close(target_name);
    }
    close(name);
    return copied;
}

bool attach(QSqlDatabase& db, const QString& path, const QString& name) {
    QSqlQuery query(db);
    // The name is the program's own word; the path is bound.
    if (!query.prepare(u"ATTACH DATABASE :path AS %1"_s.arg(name))) return false;
    query.bindValue(u":path"_s, path);
    return query.exec();
}

void detach(QSqlDatabase& db, const QString& name) {
    QSqlQuery(db).exec(u"DETACH DATABASE %1"_s.arg(name));
}

Error unreadable(const QString& path) {
    return {Error::Kind::Unreadable,
            u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。"_s.arg(path)};
}
}  // namespace varnel::cases::sqlite
