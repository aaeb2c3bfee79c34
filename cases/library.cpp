#include "cases/library.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include "cases/case_row.h"
#include "cases/logging.h"
#include "cases/schema.h"
#include "cases/sql_row.h"
#include "cases/sqlite_file.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
QString unique_connection_name() {
    static std::atomic<int> count = 0;
    return u"varnel-cases-%1"_s.arg(++count);
}

QDateTime now() { return QDateTime::currentDateTimeUtc(); }

// A failure goes to the log with the statement and the driver's words.
bool logged(QSqlQuery& query, bool ok) {
    if (!ok)
        qCWarning(logging).noquote()
            << "query failed:" << query.lastQuery() << "--" << query.lastError().text();
    return ok;
}

bool prepare(QSqlQuery& query, const QString& statement) {
    return logged(query, query.prepare(statement));
}

bool run(QSqlQuery& query) { return logged(query, query.exec()); }

Error failed_write(const QSqlQuery& query) { return sqlite::write_failure(query.lastError()); }

// The id of the case of that name, 0 when there is none; the error when it cannot be read.
Result<qint64> id_of(QSqlDatabase& db, const QString& name) {
    QSqlQuery query(db);
    if (!prepare(query, u"SELECT %1 FROM cases WHERE %2 = :name"_s.arg(sql_name(Column::Id),
                                                                       sql_name(Column::Name))))
        return failed_write(query);
    query.bindValue(u":name"_s, name);
    if (!run(query)) return failed_write(query);
    return query.next() ? query.value(0).toLongLong() : qint64(0);
}

// A change by id touches the one case, or none when another window or process removed it.
std::optional<Error> one_case_changed(const QSqlQuery& query) {
    if (query.numRowsAffected() == 1) return std::nullopt;
    return Error{Error::Kind::NoSuchCase, u"这个命例已不在命例库中！"_s};
}

// Reads every row of a query that selected the column list.
Result<QList<Case>> cases_of(QSqlQuery& query, const QString& path) {
    if (!run(query)) return sqlite::unreadable(path);
    const sql::Positions positions = sql::positions(query);
    QList<Case> cases;
    while (query.next()) cases.append(case_of(sql::row_from(query, positions)).c);
    // A read that broke off halfway is a failed read too, never a shorter list.
    if (query.lastError().isValid()) {
        qCWarning(logging).noquote() << "reading rows failed:" << query.lastError().text();
        return sqlite::unreadable(path);
    }
    return cases;
}
}  // namespace

Error no_such_case(const QString& name) {
    return {Error::Kind::NoSuchCase, u"没有名为“%1”的命例！"_s.arg(name)};
}

Error duplicate_name(const QString& name) {
    return {Error::Kind::NameTaken, u"已有名为“%1”的命例，请换一个名称！"_s.arg(name)};
}

Library::Library(const QString& folder)
    : path_(QDir(folder).absoluteFilePath(QLatin1String(sqlite::kFileName))),
      connection_(unique_connection_name()) {
    const sqlite::Opened opened = sqlite::open_file(path_, connection_, kSchemaVersion);
    if (opened.problem) {
        problem_ = opened.problem;
        qCWarning(logging).noquote() << "library refused:" << path_ << "--" << problem_->message;
        return;
    }
    state_ = opened.read_only ? State::ReadOnly : State::Ready;
    if (opened.connection.isEmpty()) return;  // read-only, and no file yet: an empty library
    QSqlDatabase db = QSqlDatabase::database(connection_);
    const SchemaFit fit = schema_fit(db);
    const bool usable = fit == SchemaFit::Current ||
                        (fit == SchemaFit::Older && state_ == State::Ready && migrate(db));
    if (!usable) {
        sqlite::close(connection_);
        state_ = State::Unusable;
        problem_ = Error{Error::Kind::Unreadable,
                         u"命例库文件 %1 无法读取，程序没有改动它；命例库暂不能用。"_s.arg(path_)};
        qCWarning(logging).noquote() << "library tables unfit:" << path_;
    }
}

Library::~Library() {
    if (QSqlDatabase::contains(connection_)) sqlite::close(connection_);
}

std::optional<Error> Library::refusal_to_write() const {
    if (state_ == State::Unusable) return problem_;
    if (state_ == State::ReadOnly)
        return Error{Error::Kind::ReadOnly, u"数据文件夹不可写，命例库只能查看，不能保存！"_s};
    return std::nullopt;
}

Library::Batch::Batch(Library& library) : library_(library), time_(now()) {
    failure_ = library_.refusal_to_write();
    if (failure_) return;
    QSqlDatabase db = QSqlDatabase::database(library_.connection_);
    QSqlQuery query(db);
    if (!sqlite::begin_write(query)) {
        failure_ = failed_write(query);
        return;
    }
    open_ = true;
}

Library::Batch::~Batch() {
    if (open_) QSqlDatabase::database(library_.connection_).rollback();
}

std::optional<Error> Library::Batch::add(Case& c) {
    if (failure_) return failure_;
    c.name = normal_name(c.name);
    if (auto refusal = name_problem(c.name)) return refusal;
    QSqlDatabase db = QSqlDatabase::database(library_.connection_);
    const Result<qint64> taken = id_of(db, c.name);
    if (!taken.ok()) {
        failure_ = taken.error();
        return failure_;
    }
    if (taken.value() > 0) return duplicate_name(c.name);
    if (!c.saved_at.isValid()) c.saved_at = time_;
    if (!c.changed_at.isValid()) c.changed_at = c.saved_at;
    QSqlQuery query(db);
    const bool prepared = prepare(query, sql::insert_statement());
    if (prepared) sql::bind(query, row_of(c));
    if (!prepared || !run(query)) {
        failure_ = failed_write(query);
        return failure_;
    }
    c.id = query.lastInsertId().toLongLong();
    return std::nullopt;
}

std::optional<Error> Library::Batch::commit() {
    if (failure_) return failure_;
    QSqlDatabase db = QSqlDatabase::database(library_.connection_);
    open_ = false;
    if (!db.commit()) {
        qCWarning(logging).noquote() << "commit failed:" << db.lastError().text();
        failure_ = sqlite::write_failure(db.lastError());
        db.rollback();
    }
    return failure_;
}

std::optional<Error> Library::save(Case& c) {
    Case saving = c;
    Batch batch(*this);
    if (auto refusal = batch.add(saving)) return refusal;
    if (auto failure = batch.commit()) return failure;
    c = saving;
    return std::nullopt;
}

std::optional<Error> Library::update(qint64 id, Column column, const QVariant& value) {
    // Only a column the table marks as editable is ever named in the statement, so no text
    // from outside reaches it.
    Q_ASSERT(info(column).editable);
    if (!info(column).editable) return Error{Error::Kind::WriteFailed, u"命例库写入失败！"_s};
    if (auto refusal = refusal_to_write()) return refusal;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery query(db);
    if (!sqlite::begin_write(query)) return failed_write(query);
    if (column == Column::Name) {
        const Result<qint64> taken = id_of(db, value.toString());
        if (!taken.ok() || (taken.value() != 0 && taken.value() != id)) {
            db.rollback();
            return taken.ok() ? duplicate_name(value.toString()) : taken.error();
        }
    }
    const bool prepared =
        prepare(query, u"UPDATE cases SET %1 = :value, %2 = :changed_at WHERE %3 = :id"_s.arg(
                           sql_name(column), sql_name(Column::ChangedAt), sql_name(Column::Id)));
    if (prepared) {
        query.bindValue(u":value"_s, sql::to_sql(column, value));
        query.bindValue(u":changed_at"_s, sql::to_sql(Column::ChangedAt, now()));
        query.bindValue(u":id"_s, id);
    }
    if (!prepared || !run(query)) {
        const Error error = failed_write(query);
        db.rollback();
        return error;
    }
    if (!db.commit()) {
        const Error error = sqlite::write_failure(db.lastError());
        db.rollback();
        return error;
    }
    return one_case_changed(query);
}

std::optional<Error> Library::rename(qint64 id, const QString& name) {
    if (auto problem = name_problem(name)) return problem;
    return update(id, Column::Name, normal_name(name));
}

std::optional<Error> Library::set_note(qint64 id, const QString& note) {
    return update(id, Column::Note, note.isNull() ? u""_s : note);
}

std::optional<Error> Library::remove(qint64 id) {
    if (auto refusal = refusal_to_write()) return refusal;
    QSqlQuery query(QSqlDatabase::database(connection_));
    if (!prepare(query, u"DELETE FROM cases WHERE %1 = :id"_s.arg(sql_name(Column::Id))))
        return failed_write(query);
    query.bindValue(u":id"_s, id);
    if (!run(query)) return failed_write(query);
    return one_case_changed(query);
}

Result<QList<Case>> Library::all() const {
    if (problem_) return *problem_;
    if (!QSqlDatabase::contains(connection_)) return QList<Case>();  // no file: no case yet
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.setForwardOnly(true);
    if (!prepare(query, u"SELECT %1 FROM cases ORDER BY %2"_s.arg(sql::column_list(),
                                                                  sql_name(Column::Name))))
        return sqlite::unreadable(path_);
    return cases_of(query, path_);
}

Result<Case> Library::find(const QString& name) const {
    if (problem_) return *problem_;
    const QString kept = normal_name(name);
    if (!QSqlDatabase::contains(connection_)) return no_such_case(name);
    QSqlQuery query(QSqlDatabase::database(connection_));
    if (!prepare(query, u"SELECT %1 FROM cases WHERE %2 = :name"_s.arg(sql::column_list(),
                                                                       sql_name(Column::Name))))
        return sqlite::unreadable(path_);
    query.bindValue(u":name"_s, kept);
    Result<QList<Case>> found = cases_of(query, path_);
    if (!found.ok()) return found.error();
    if (found.value().isEmpty()) return no_such_case(name);
    return found.value().first();
}
}  // namespace varnel::cases
