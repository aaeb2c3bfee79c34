// The library's backup and restore: copies made by SQLite itself, never by copying the file, so
// that a copy is of one moment while other programs save, and a restore is one transaction.
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>

#include "cases/dialect.h"
#include "cases/library.h"
#include "cases/logging.h"
#include "cases/schema.h"
#include "cases/sql_row.h"
#include "cases/sqlite_file.h"
#include "core/file_device.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
Error backup_failed(const QString& why) { return {Error::Kind::BackupFailed, why}; }

// The file's bytes on the disk, through the calls every file the program replaces goes by.
bool synced(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool done = core::disk().sync(fd);
    ::close(fd);
    return done;
}

// The copy at `path` read back whole: every page and index sound, the tables of today's
// version. The number of its cases, or -1.
int checked_cases(const QString& path) {
    static int count = 0;
    const QString name = u"varnel-check-%1"_s.arg(++count);
    int cases = -1;
    if (!sqlite::connect(path, name, sqlite::Mode::Unchanging)) return -1;
    {
        QSqlDatabase db = QSqlDatabase::database(name);
        QSqlQuery query(db);
        if (sqlite::intact(db) && schema_fit(db) == SchemaFit::Current &&
            query.exec(u"SELECT count(*) FROM cases"_s) && query.next())
            cases = query.value(0).toInt();
    }
    sqlite::close(name);
    return cases;
}

// A whole, checked copy of a database, under a hidden name beside the file it is for until it
// takes that file's name: a copy that failed or was cancelled leaves no file, and the file of
// that name as it was.
class CheckedCopy {
public:
    explicit CheckedCopy(const QString& target)
        : info_(target),
          failed_(u"备份失败：无法写入 %1"_s.arg(target)),
          // Beside the target, so that taking its name is one rename on one disk.
          partial_(info_.absoluteDir().filePath(u".%1.XXXXXX"_s.arg(info_.fileName()))) {}

    // Copies the database at `source` and checks the copy: the number of its cases, or why not.
    Result<int> make(const QString& source, const Progress& progress) {
        if (info_.isDir() || (info_.exists() && !info_.isFile())) return backup_failed(failed_);
        if (!partial_.open())
            return backup_failed(u"%1（%2）"_s.arg(failed_, partial_.errorString()));
        partial_.close();  // SQLite writes it through a connection of its own
        switch (sqlite::copy_database(source, partial_.fileName(), progress)) {
            case sqlite::Copied::Done:
                break;
            case sqlite::Copied::Cancelled:
                return Error{Error::Kind::Cancelled, u"已取消备份，没有写入备份文件。"_s};
            case sqlite::Copied::DiskFull:
                return backup_failed(u"备份失败：磁盘已满。"_s);
            case sqlite::Copied::Failed:
                return backup_failed(failed_);
        }
        const int cases = checked_cases(partial_.fileName());
        if (cases < 0) return backup_failed(u"备份失败：备份文件检查不通过，没有保存。"_s);
        return cases;
    }

    // Gives the copy made its name, replacing the file there, once the copy is on disk.
    std::optional<Error> place() {
        if (!synced(partial_.fileName()) ||
            std::rename(QFile::encodeName(partial_.fileName()).constData(),
                        QFile::encodeName(info_.absoluteFilePath()).constData()) != 0)
            return backup_failed(failed_);
        partial_.setAutoRemove(false);
        core::disk().sync_folder(info_.absolutePath());
        return std::nullopt;
    }

private:
    QFileInfo info_;
    QString failed_;
    QTemporaryFile partial_;
};

Error restore_cancelled() { return {Error::Kind::Cancelled, u"已取消恢复，命例库没有改动。"_s}; }

Error not_kept(const Error& why) {
    return backup_failed(
        u"恢复失败：无法保留原来的命例库（%1），命例库没有改动。"_s.arg(why.message));
}

// Replaces every case of the library at `path`, open on `db`, by the `rows` cases of the database
// attached as `source`, in one transaction; the library as it was is kept first by `kept`.
// `progress` counts the pages of that copy, then the rows.
Result<int> replace_cases(QSqlDatabase& db, const QString& path, const QString& source, int rows,
                          CheckedCopy& kept, const Progress& progress) {
    // A run of rows between two reports: often enough for a progress bar and a cancel.
    constexpr int kRowsARun = 1000;
    const QString folder = QFileInfo(path).absolutePath();
    QSqlQuery query(db);
    if (!dialect::begin_write(query)) return sqlite::write_failure(query.lastError(), folder);
    // Under the write lock nobody saves meanwhile: the library kept is the very one replaced.
    qint64 pages = 0;
    const auto copied = kept.make(path, [&](qint64 done, qint64 total) {
        pages = total;
        return !progress || progress(done, total + rows);
    });
    if (!copied) {
        sqlite::rollback(db);
        return copied.error().kind == Error::Kind::Cancelled ? restore_cancelled()
                                                             : not_kept(copied.error());
    }
    bool ok = query.exec(u"DELETE FROM cases"_s);
    int restored = 0;
    // In runs by id, each taking on from the last id the one before took.
    std::optional<qint64> after;
    const QString columns = sql::column_list();
    while (ok) {
        const QString from = after ? u"WHERE id > :after"_s : QString();
        ok = query.prepare(
            u"INSERT INTO cases (%1) SELECT %1 FROM %2.cases %3 ORDER BY id LIMIT %4"_s
                .arg(columns, source, from)
                .arg(kRowsARun));
        if (after) query.bindValue(u":after"_s, *after);
        ok = ok && query.exec();
        const int run = ok ? query.numRowsAffected() : 0;
        if (run == 0) break;
        restored += run;
        ok = query.exec(u"SELECT max(id) FROM cases"_s) && query.next();
        after = query.value(0).toLongLong();
        if (ok && progress && !progress(pages + restored, pages + rows)) {
            query.finish();
            sqlite::rollback(db);
            return restore_cancelled();
        }
    }
    query.finish();
    if (!ok) {
        const QSqlError error = query.lastError();
        sqlite::rollback(db);
        qCWarning(logging).noquote() << "restore failed:" << error.text();
        return sqlite::write_failure(error, folder);
    }
    // The copy kept takes its name only now, so that a restore cancelled or refused leaves the
    // one an earlier restore kept.
    if (auto error = kept.place()) {
        sqlite::rollback(db);
        return not_kept(*error);
    }
    QSqlError commit_error;
    if (!sqlite::commit(db, &commit_error)) {
        qCWarning(logging).noquote() << "restore failed:" << commit_error.text();
        return sqlite::write_failure(commit_error, folder);
    }
    return restored;
}
}  // namespace

QString backup_line(int cases, const QString& file) {
    return u"已把%1个命例备份到 %2。"_s.arg(cases).arg(file);
}

QString restore_line(int cases, const QString& file, const QString& kept) {
    return u"已从 %1 恢复%2个命例；原来的命例库留作 %3。"_s.arg(file).arg(cases).arg(kept);
}

namespace {
// The server keeps its own copies: pg_dump and pg_restore take them and put them back.
Error not_on_server() {
    return {Error::Kind::BackupFailed,
            u"命例库在服务器上：请用 PostgreSQL 的 pg_dump 备份、pg_restore 恢复。"_s};
}
}  // namespace

Result<int> Library::back_up(const QString& file, const Progress& progress) {
    if (on_server_) return not_on_server();
    catch_up();
    if (problem_) return *problem_;
    if (QFileInfo(file).absoluteFilePath() == path_ ||
        QFileInfo(file).canonicalFilePath() == QFileInfo(path_).canonicalFilePath())
        return backup_failed(u"备份失败：不能把命例库备份到它自己。"_s);
    // A library nobody saved to yet is made, so that the backup is one a restore takes.
    if (!connected_ || without_tables_) {
        if (auto error = start_writing()) return *error;
    }
    CheckedCopy copy(file);
    const auto cases = copy.make(path_, progress);
    if (!cases) return cases;
    if (auto error = copy.place()) return *error;
    return cases;
}

Result<int> Library::restore(const QString& file, const Progress& progress) {
    if (on_server_) return not_on_server();
    catch_up();
    if (problem_) return *problem_;
    const QString not_sound =
        u"文件 %1 不是完好的命例库备份，没有恢复；命例库没有改动。"_s.arg(file);
    if (!QFileInfo(file).isFile())
        return backup_failed(u"无法读取文件 %1，没有恢复；命例库没有改动。"_s.arg(file));
    if (auto refusal = start_writing()) return *refusal;
    // The backup is checked and brought up to date as a library of its own, on a copy: the
    // file given is only read.
    QTemporaryDir staging(QDir(folder_).filePath(u".restore-XXXXXX"_s));
    const QString staged_path = staging.filePath(QLatin1String(sqlite::kFileName));
    if (!staging.isValid() || !QFile::copy(file, staged_path))
        return backup_failed(u"恢复失败：无法写入数据文件夹。"_s);
    QFile::setPermissions(staged_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        Library staged(staging.path());
        if (const auto& problem = staged.problem()) {
            if (problem->kind == Error::Kind::Newer)
                return backup_failed(
                    u"文件 %1 由较新版本的程序写成，没有恢复；命例库没有改动。"_s.arg(file));
            return backup_failed(not_sound);
        }
        if (staged.without_tables_ || staged.start_writing()) return backup_failed(not_sound);
    }
    const int rows = checked_cases(staged_path);
    if (rows < 0) return backup_failed(not_sound);

    QSqlDatabase db = QSqlDatabase::database(connection_);
    const QString source = u"restoring"_s;
    if (!sqlite::attach(db, staged_path, source)) return backup_failed(not_sound);
    CheckedCopy kept(before_restore_path());
    const auto restored = replace_cases(db, path_, source, rows, kept, progress);
    sqlite::detach(db, source);
    return restored;
}
}  // namespace varnel::cases
