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

#include "cases/library.h"
#include "cases/logging.h"
#include "cases/schema.h"
#include "cases/sql_row.h"
#include "cases/sqlite_file.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
Error backup_failed(const QString& why) { return {Error::Kind::BackupFailed, why}; }

bool sync_path(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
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

// A whole, checked copy of the database at `source` under the name `target`, which it replaces
// only once the copy is on disk; the number of cases, or why not.
Result<int> checked_copy(const QString& source, const QString& target) {
    const QFileInfo info(target);
    const QString failed = u"备份失败：无法写入 %1"_s.arg(target);
    if (info.isDir() || (info.exists() && !info.isFile())) return backup_failed(failed);
    // Beside the target, so that taking its name is one rename on one disk.
    QTemporaryFile partial(info.absoluteDir().filePath(u".%1.XXXXXX"_s.arg(info.fileName())));
    if (!partial.open()) return backup_failed(u"%1（%2）"_s.arg(failed, partial.errorString()));
    partial.close();  // VACUUM INTO takes an empty file
    if (const auto error = sqlite::copy_database(source, partial.fileName())) {
        const bool full = error->nativeErrorCode() == u"13"_s;  // SQLITE_FULL
        return backup_failed(full ? u"备份失败：磁盘已满。"_s : failed);
    }
    const int cases = checked_cases(partial.fileName());
    if (cases < 0) return backup_failed(u"备份失败：备份文件检查不通过，没有保存。"_s);
    if (!sync_path(partial.fileName(), O_RDONLY) ||
        std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        return backup_failed(failed);
    partial.setAutoRemove(false);
    sync_path(info.absolutePath(), O_RDONLY | O_DIRECTORY);
    return cases;
}
}  // namespace

QString backup_line(int cases, const QString& file) {
    return u"已把%1个命例备份到 %2。"_s.arg(cases).arg(file);
}

QString restore_line(int cases, const QString& file, const QString& kept) {
    return u"已从 %1 恢复%2个命例；原来的命例库留作 %3。"_s.arg(file).arg(cases).arg(kept);
}

Result<int> Library::back_up(const QString& file) {
    catch_up();
    if (problem_) return *problem_;
    if (QFileInfo(file).absoluteFilePath() == path_ ||
        QFileInfo(file).canonicalFilePath() == QFileInfo(path_).canonicalFilePath())
        return backup_failed(u"备份失败：不能把命例库备份到它自己。"_s);
    // A library nobody saved to yet is made, so that the backup is one a restore takes.
    if (!connected_ || without_tables_) {
        if (auto error = start_writing()) return *error;
    }
    return checked_copy(path_, file);
}

Result<int> Library::restore(const QString& file) {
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
    if (checked_cases(staged_path) < 0) return backup_failed(not_sound);

    // The library as it is now, kept whole beside it.
    if (const auto kept = checked_copy(path_, before_restore_path()); !kept)
        return backup_failed(
            u"恢复失败：无法保留原来的命例库（%1），命例库没有改动。"_s.arg(kept.error().message));

    QSqlDatabase db = QSqlDatabase::database(connection_);
    const QString source = u"restoring"_s;
    if (!sqlite::attach(db, staged_path, source)) return backup_failed(not_sound);
    QSqlQuery query(db);
    bool ok = sqlite::begin_write(query) && query.exec(u"DELETE FROM cases"_s);
    QString columns = sql::column_list();
    ok = ok && query.exec(u"INSERT INTO cases (%1) SELECT %1 FROM %2.cases"_s.arg(columns, source));
    const int restored = ok ? query.numRowsAffected() : 0;
    const QSqlError error = query.lastError();
    QSqlError commit_error;
    if (ok)
        ok = sqlite::commit(db, &commit_error);
    else
        sqlite::rollback(db);
    query = QSqlQuery();
    sqlite::detach(db, source);
    if (!ok) {
        qCWarning(logging).noquote() << "restore failed:" << error.text() << commit_error.text();
        return sqlite::write_failure(commit_error.isValid() ? commit_error : error, folder_);
    }
    return restored;
}
}  // namespace varnel::cases
