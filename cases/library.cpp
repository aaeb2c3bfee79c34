#include "cases/library.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>

#include "cases/case_row.h"
#include "cases/dialect.h"
#include "cases/logging.h"
#include "cases/saved_chart.h"
#include "cases/schema.h"
#include "cases/sql_row.h"
#include "cases/sqlite_file.h"
#include "cases/tags.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
// Qt keeps connections in one table for the whole process, and adding a name a second time
// replaces the first connection. The counter gives each Library its own name, and being atomic it
// does so across threads.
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

// The id of the case of that name, 0 when there is none; the error when it cannot be read.
template <typename Failure>
Result<qint64> id_of(QSqlDatabase& db, const QString& name, const Failure& failure) {
    const auto failed_write = [&](const QSqlQuery& query) { return failure(query.lastError()); };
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
    return case_gone();
}

// The same, told under the change's own lock, for a change of the case's revision as it was
// read: a case that is still there was changed by someone else meanwhile.
std::optional<Error> change_outcome(QSqlDatabase& db, const QSqlQuery& change, qint64 id) {
    if (change.numRowsAffected() == 1) return std::nullopt;
    QSqlQuery there(db);
    there.prepare(u"SELECT 1 FROM cases WHERE %1 = :id"_s.arg(sql_name(Column::Id)));
    there.bindValue(u":id"_s, id);
    if (there.exec() && there.next())
        return Error{Error::Kind::Stale, u"此命例已被其他用户修改，请重新打开"_s};
    return one_case_changed(change);
}

// Runs a change of one case, prepared from `statement` and bound by `bind`, in the write
// transaction begun on `query`, and commits it; a change that fails is rolled back.
template <typename Bind, typename Failure>
std::optional<Error> change_one(QSqlDatabase& db, QSqlQuery& query, const QString& statement,
                                qint64 id, const Bind& bind, const Failure& failure) {
    const bool prepared = prepare(query, statement);
    if (prepared) bind(query);
    if (!prepared || !run(query)) {
        const Error error = failure(query.lastError());
        sqlite::rollback(db);
        return error;
    }
    const std::optional<Error> outcome = change_outcome(db, query, id);
    if (QSqlError error; !sqlite::commit(db, &error)) return failure(error);
    return outcome;
}

// What the list reads of each case (kListedColumns), under the columns' names. An empty tags'
// text and whether there is a saved chart come as a NULL or not, which read faster than texts.
QString listed_columns() {
    QStringList list;
    for (const Column column : kListedColumns) {
        const QLatin1StringView name = sql_name(column);
        if (column == Column::Tags)
            list.append(u"NULLIF(%1, '') AS %1"_s.arg(name));
        else if (column == Column::SavedVersion)
            list.append(u"CASE WHEN %1 IS NOT NULL THEN 1 END AS %1"_s.arg(name));
        else
            list.append(name);
    }
    return list.join(u", "_s);
}

// Reads every row of a query that selected the column list.
template <typename Unreadable>
Result<QList<Case>> cases_of(QSqlQuery& query, const Unreadable& unreadable) {
    if (!run(query)) return unreadable();
    const sql::Positions positions = sql::positions(query);
    QList<Case> cases;
    while (query.next()) cases.append(case_of(sql::row_from(query, positions)).c);
    // A read that broke off halfway is a failed read too, never a shorter list.
    if (query.lastError().isValid()) {
        qCWarning(logging).noquote() << "reading rows failed:" << query.lastError().text();
        return unreadable();
    }
    return cases;
}
}  // namespace

Error no_such_case(const QString& name) {
    return {Error::Kind::NoSuchCase, u"没有名为“%1”的命例！"_s.arg(name)};
}

Error case_gone() { return {Error::Kind::NoSuchCase, u"这个命例已不在命例库中！"_s}; }

Error duplicate_name(const QString& name) {
    return {Error::Kind::NameTaken, u"已有名为“%1”的命例，请换一个名称！"_s.arg(name)};
}

Library::Library(const QString& folder)
    : path_(QDir(folder).absoluteFilePath(QLatin1String(sqlite::kFileName))),
      folder_(QFileInfo(path_).absolutePath()),
      connection_(unique_connection_name()) {
    if (!sqlite::driver_available()) {
        refuse(sqlite::no_driver());
        return;
    }
    const QFileInfo info(path_);
    const bool exists = info.exists() || info.isSymLink();
    if (exists && !info.isFile()) {
        refuse(sqlite::unreadable(path_));
        return;
    }
    const bool writable = sqlite::can_write(folder_) && (!exists || sqlite::can_write(path_));
    state_ = writable ? State::Ready : State::ReadOnly;
    if (!exists) return;  // no case yet; the first save makes the file
    if (auto problem = inspect()) {
        refuse(*problem);
        return;
    }
    if (!open_reading()) {
        refuse(sqlite::unreadable(path_));
        return;
    }
    if (older_ && state_ == State::Ready) {
        if (auto problem = start_writing()) {
            refuse(*problem);
            return;
        }
    }
}

Library::Library(const Server& server)
    : path_(u"命例库服务器"_s), on_server_(true), connection_(unique_connection_name()) {
    if (!dialect::server_driver_available()) {
        refuse(dialect::no_server_driver());
        return;
    }
    QSqlError error;
    if (!dialect::connect_server(server.conninfo, server.password, connection_, &error)) {
        refuse(dialect::unreachable(error));
        return;
    }
    connected_ = true;
    state_ = State::Ready;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    const SchemaFit fit = schema_fit(db);
    db = {};
    switch (fit) {
        case SchemaFit::Current:
            return;
        case SchemaFit::Empty:
        case SchemaFit::Older:
            // Made or brought up to date at once: every desk reads the same tables.
            if (auto problem = start_writing()) refuse(*problem);
            return;
        case SchemaFit::Newer:
            refuse({Error::Kind::Newer,
                    u"服务器上的命例库由较新版本的程序写成，程序没有改动它；命例库暂不能用。"_s});
            return;
        case SchemaFit::Foreign:
            refuse({Error::Kind::Foreign,
                    u"服务器上的这个数据库不是本程序的命例库，程序没有改动它；命例库暂不能用。"_s});
            return;
        case SchemaFit::Unfit:
        case SchemaFit::Unreadable:
            refuse(unreadable());
            return;
    }
}

Library::~Library() { close_connection(); }

Error Library::unreadable() const {
    if (!on_server_) return sqlite::unreadable(path_);
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const QSqlError error = db.isValid() ? db.lastError() : QSqlError();
    if (!db.isValid() || !db.isOpen() || dialect::connection_lost(error))
        return dialect::unreachable(error);
    return {Error::Kind::Unreadable,
            u"服务器上的命例库无法读取，程序没有改动它；命例库暂不能用。"_s};
}

Error Library::write_failure(const QSqlError& error) const {
    return on_server_ ? dialect::server_write_failure(error)
                      : sqlite::write_failure(error, folder_);
}

QString Library::columns_read() const { return older_ ? u"*"_s : sql::column_list(); }

void Library::refuse(Error problem) {
    close_connection();
    state_ = State::Unusable;
    problem_ = std::move(problem);
    qCWarning(logging).noquote() << "library refused:" << path_ << "--" << problem_->message;
}

// Through a connection that writes nothing and, where no program is writing the file, makes no
// file beside it either, so that a file refused here is left exactly as it was.
std::optional<Error> Library::inspect() {
    const QString probe = connection_ + u"-probe"_s;
    const sqlite::Mode mode = sqlite::read_only_mode(path_);
    const QDeadlineTimer deadline(sqlite::kBusyTimeoutMs);
    while (true) {
        bool busy = false;
        if (!sqlite::connect(path_, probe, mode)) return sqlite::unreadable(path_);
        QSqlDatabase db = QSqlDatabase::database(probe);
        const bool sound = sqlite::sound(db, &busy);
        const SchemaFit fit = sound ? schema_fit(db) : SchemaFit::Unreadable;
        db = {};
        sqlite::close(probe);
        if (!sound && busy && !deadline.hasExpired()) {
            QThread::msleep(10);
            continue;
        }
        switch (fit) {
            case SchemaFit::Current:
                return std::nullopt;
            case SchemaFit::Empty:
                without_tables_ = true;
                return std::nullopt;
            case SchemaFit::Older:
                // Brought up to date at once where it can be written; where it cannot, read as
                // it is: its columns are found by name, and those it lacks take their defaults.
                older_ = true;
                return std::nullopt;
            case SchemaFit::Newer:
                return Error{
                    Error::Kind::Newer,
                    u"命例库文件 %1 由较新版本的程序写成，程序没有改动它；命例库暂不能用。"_s.arg(
                        path_)};
            case SchemaFit::Foreign:
                return Error{
                    Error::Kind::Foreign,
                    u"文件 %1 不是本程序的命例库，程序没有改动它；命例库暂不能用。"_s.arg(path_)};
            case SchemaFit::Unfit:
            case SchemaFit::Unreadable:
                return sqlite::unreadable(path_);
        }
        return sqlite::unreadable(path_);
    }
}

bool Library::open_reading() {
    // Opened for writing but refusing every change where the folder and the disk allow it:
    // closing it then takes away the shared-memory and WAL files it needed.
    const sqlite::Mode mode = state_ == State::Ready && sqlite::room_to_write(folder_)
                                  ? sqlite::Mode::Reading
                                  : sqlite::read_only_mode(path_);
    connected_ = sqlite::connect(path_, connection_, mode);
    return connected_;
}

void Library::close_connection() {
    if (connected_) sqlite::close(connection_);
    connected_ = writing_ = false;
}

std::optional<Error> Library::start_writing() {
    if (problem_) return problem_;
    if (write_problem_) return write_problem_;
    if (state_ == State::ReadOnly)
        return Error{Error::Kind::ReadOnly, u"数据文件夹不可写，命例库只能查看，不能保存！"_s};
    if (writing_) return std::nullopt;
    if (on_server_) {
        QSqlDatabase db = QSqlDatabase::database(connection_);
        QSqlError error;
        if (!migrate(db, &error)) return error.isValid() ? write_failure(error) : unreadable();
        writing_ = true;
        without_tables_ = older_ = false;
        return std::nullopt;
    }
    // Said before anything is made: SQLite would fail half-way and leave its files behind.
    if (!sqlite::room_to_write(folder_))
        return Error{Error::Kind::DiskFull, u"磁盘已满，命例库写入失败！"_s};
    close_connection();
    const bool existed = QFileInfo::exists(path_);
    const auto give_up = [&](Error error) -> std::optional<Error> {
        close_connection();
        // A file made by this write and still empty goes again.
        if (!existed && QFileInfo(path_).size() == 0) QFile::remove(path_);
        if (QFileInfo::exists(path_)) open_reading();
        return error;
    };
    if (!existed && !sqlite::make_file(path_))
        return Error{Error::Kind::ReadOnly, u"数据文件夹不可写，命例库只能查看，不能保存！"_s};
    if (!sqlite::connect(path_, connection_, sqlite::Mode::Writing))
        return give_up(sqlite::unreadable(path_));
    connected_ = true;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    // Damage the quick check at opening cannot see (an index that no longer matches its
    // table) would let a second case of one name in: no write goes into a damaged file.
    if (existed && !sqlite::intact(db)) {
        db = {};
        write_problem_ = sqlite::unreadable(path_);
        return give_up(*write_problem_);
    }
    if (auto error = sqlite::set_up_writing(db, path_)) {
        db = {};
        return give_up(*error);
    }
    QSqlError error;
    if (!migrate(db, &error)) {
        db = {};
        if (error.isValid() && !error.nativeErrorCode().isEmpty())
            return give_up(write_failure(error));
        return give_up(sqlite::unreadable(path_));
    }
    writing_ = true;
    without_tables_ = false;
    older_ = false;
    return std::nullopt;
}

// The two statements of a batch, prepared once for all its cases.
struct Library::Batch::Statements {
    QSqlQuery find;
    QSqlQuery insert;
};

Library::Batch::Batch(Library& library) : library_(library), time_(now()) {
    failure_ = library_.start_writing();
    if (failure_) return;
    QSqlDatabase db = QSqlDatabase::database(library_.connection_);
    QSqlQuery begin(db);
    if (!dialect::begin_write(begin)) {
        failure_ = library_.write_failure(begin.lastError());
        return;
    }
    open_ = true;
    statements_.reset(new Statements{QSqlQuery(db), QSqlQuery(db)});
    if (!prepare(statements_->find, u"SELECT %1 FROM cases WHERE %2 = :name"_s.arg(
                                        sql_name(Column::Id), sql_name(Column::Name))) ||
        !prepare(statements_->insert, sql::insert_statement()))
        end(library_.write_failure(statements_->find.lastError()));
}

Library::Batch::~Batch() {
    statements_.reset();
    if (open_) {
        QSqlDatabase db = QSqlDatabase::database(library_.connection_);
        sqlite::rollback(db);
    }
}

std::optional<Error> Library::Batch::end(Error error) {
    failure_ = std::move(error);
    return failure_;
}

std::optional<Error> Library::Batch::add(Case& c) {
    if (failure_) return failure_;
    c.name = normal_name(c.name);
    if (auto refusal = name_problem(c.name)) return refusal;
    if (auto refusal = note_problem(c.note)) return refusal;
    QSqlQuery& find = statements_->find;
    find.bindValue(u":name"_s, c.name);
    if (!run(find)) return end(library_.write_failure(find.lastError()));
    const bool taken = find.next();
    find.finish();
    if (taken) return duplicate_name(c.name);
    if (!c.saved_at.isValid()) c.saved_at = time_;
    if (!c.changed_at.isValid()) c.changed_at = c.saved_at;
    if (!c.saved) c.saved = chart_saved_now(c);
    c.revision = 1;
    QSqlQuery& insert = statements_->insert;
    sql::bind(insert, row_of(c));
    if (!run(insert)) return end(library_.write_failure(insert.lastError()));
    c.id = insert.lastInsertId().toLongLong();
    return std::nullopt;
}

std::optional<Error> Library::Batch::commit() {
    if (failure_) return failure_;
    statements_.reset();
    QSqlDatabase db = QSqlDatabase::database(library_.connection_);
    open_ = false;
    if (QSqlError error; !sqlite::commit(db, &error)) failure_ = library_.write_failure(error);
    return failure_;
}

std::optional<Error> Library::save(Case& c) {
    // A case that cannot be saved makes no file either.
    if (auto refusal = name_problem(c.name)) return refusal;
    if (auto refusal = note_problem(c.note)) return refusal;
    Case saving = c;
    Batch batch(*this);
    if (auto refusal = batch.add(saving)) return refusal;
    if (auto failure = batch.commit()) return failure;
    c = saving;
    return std::nullopt;
}

std::optional<Error> Library::update(qint64 id, Column column, const QVariant& value,
                                     std::optional<int> revision) {
    // Only a column the table marks as editable is ever named in the statement, so no text
    // from outside reaches it.
    Q_ASSERT(info(column).editable);
    if (!info(column).editable) return Error{Error::Kind::WriteFailed, u"命例库写入失败！"_s};
    if (auto refusal = start_writing()) return refusal;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery query(db);
    if (!dialect::begin_write(query)) return write_failure(query.lastError());
    if (column == Column::Name) {
        const Result<qint64> taken =
            id_of(db, value.toString(), [this](const QSqlError& e) { return write_failure(e); });
        if (!taken.ok() || (taken.value() != 0 && taken.value() != id)) {
            sqlite::rollback(db);
            return taken.ok() ? duplicate_name(value.toString()) : taken.error();
        }
    }
    const auto bind = [&](QSqlQuery& change) {
        change.bindValue(u':' + sql_name(column), sql::to_sql(column, value));
        change.bindValue(u':' + sql_name(Column::ChangedAt), sql::to_sql(Column::ChangedAt, now()));
        change.bindValue(u':' + sql_name(Column::Id), id);
        if (revision) change.bindValue(u':' + sql_name(Column::Revision), *revision);
    };
    return change_one(db, query, sql::change_statement({column, Column::ChangedAt}, bool(revision)),
                      id, bind, [this](const QSqlError& e) { return write_failure(e); });
}

std::optional<Error> Library::rename(qint64 id, const QString& name, std::optional<int> revision) {
    if (auto problem = name_problem(name)) return problem;
    return update(id, Column::Name, normal_name(name), revision);
}

std::optional<Error> Library::set_note(qint64 id, const QString& note,
                                       std::optional<int> revision) {
    if (auto problem = note_problem(note)) return problem;
    return update(id, Column::Note, note.isNull() ? u""_s : note, revision);
}

std::optional<Error> Library::set_tags(qint64 id, const QStringList& tags,
                                       std::optional<int> revision) {
    return update(id, Column::Tags, tags_text(tags), revision);
}

std::optional<Error> Library::recharge(const Case& c) {
    if (auto refusal = start_writing()) return refusal;
    Case recharted = c;
    recharted.saved = chart_saved_now(c);
    recharted.changed_at = now();
    const QList<Column> changed =
        QList<Column>(kSavedChartColumns.begin(), kSavedChartColumns.end()) << Column::ChangedAt;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery query(db);
    if (!dialect::begin_write(query)) return write_failure(query.lastError());
    const auto bind = [&](QSqlQuery& change) {
        sql::bind(change, row_of(recharted), changed + QList<Column>{Column::Id});
        change.bindValue(u':' + sql_name(Column::Revision), c.revision);
    };
    return change_one(db, query, sql::change_statement(changed, true), c.id, bind,
                      [this](const QSqlError& e) { return write_failure(e); });
}

std::optional<Error> Library::remove(qint64 id) {
    if (auto refusal = start_writing()) return refusal;
    QSqlQuery query(QSqlDatabase::database(connection_));
    const bool prepared =
        prepare(query, u"DELETE FROM cases WHERE %1 = :id"_s.arg(sql_name(Column::Id)));
    if (prepared) query.bindValue(u":id"_s, id);
    if (!prepared || !run(query)) return write_failure(query.lastError());
    return one_case_changed(query);
}

void Library::catch_up() {
    if (problem_ || writing_ || on_server_) return;
    // A file another object or program made since: read it from now on.
    if (!connected_) {
        if (!QFileInfo::exists(path_)) return;
        if (auto problem = inspect()) return refuse(*problem);
        if (!open_reading()) return refuse(sqlite::unreadable(path_));
    }
    if (without_tables_) {
        QSqlDatabase db = QSqlDatabase::database(connection_);
        without_tables_ = schema_fit(db) != SchemaFit::Current;
    }
}

Result<QList<ListedCase>> Library::listing() {
    catch_up();
    if (problem_) return *problem_;
    if (!connected_ || without_tables_) return QList<ListedCase>();
    QList<ListedCase> listed;
    if (older_) {
        // A library of an older program, read as it is, may lack some of the columns.
        const Result<QList<Case>> all = this->all();
        if (!all) return all.error();
        listed.reserve(all->size());
        for (const Case& c : *all) listed.append(listed_of(c));
        return listed;
    }
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.setForwardOnly(true);
    // Counted first, so the list is made once at its size: the count is only a hint, a case
    // saved meanwhile elsewhere is read all the same.
    if (!logged(query, query.exec(u"SELECT COUNT(*) FROM cases"_s)) || !query.next())
        return unreadable();
    listed.reserve(query.value(0).toLongLong());
    if (!prepare(query, u"SELECT %1 FROM cases ORDER BY %2"_s.arg(listed_columns(),
                                                                  sql_name(Column::Name))) ||
        !run(query))
        return unreadable();
    const sql::Positions positions = sql::positions(query);
    while (query.next()) listed.append(sql::listed_from(query, positions));
    if (query.lastError().isValid()) {
        qCWarning(logging).noquote() << "reading rows failed:" << query.lastError().text();
        return unreadable();
    }
    return listed;
}

Result<QList<Case>> Library::find_ids(const QList<qint64>& ids) {
    catch_up();
    if (problem_) return *problem_;
    if (!connected_ || without_tables_ || ids.isEmpty()) return QList<Case>();
    QStringList places;
    for (qsizetype i = 0; i < ids.size(); ++i) places.append(u":i%1"_s.arg(i));
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.setForwardOnly(true);
    if (!prepare(query, u"SELECT %1 FROM cases WHERE %2 IN (%3)"_s.arg(
                            columns_read(), sql_name(Column::Id), places.join(u", "_s))))
        return unreadable();
    for (qsizetype i = 0; i < ids.size(); ++i) query.bindValue(places[i], ids[i]);
    return cases_of(query, [this] { return unreadable(); });
}

Result<QList<Case>> Library::all() { return all({}); }

Result<QList<Case>> Library::all(const QList<Column>& only) {
    catch_up();
    if (problem_) return *problem_;
    if (!connected_ || without_tables_) return QList<Case>();  // no file, or none made: no case
    QStringList names;
    for (const Column column : only) names.append(sql_name(column));
    // A library of an older program, read as it is, may lack some of them.
    const QString columns = only.isEmpty() || older_ ? columns_read() : names.join(u", "_s);
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.setForwardOnly(true);
    if (!prepare(query, u"SELECT %1 FROM cases ORDER BY %2"_s.arg(columns, sql_name(Column::Name))))
        return unreadable();
    return cases_of(query, [this] { return unreadable(); });
}

Result<QList<Case>> Library::search(const QList<SearchWord>& words) {
    catch_up();
    if (problem_) return *problem_;
    if (!connected_ || without_tables_) return QList<Case>();
    if (older_) {
        // A library of an older program read as it is keeps no chart: today's is taken in hand.
        Result<QList<Case>> all = this->all();
        if (!all) return all;
        QList<Case> found;
        for (Case& c : *all) {
            if (!c.saved) c.saved = chart_saved_now(c);
            if (matches(c, words)) found.append(c);
        }
        return found;
    }
    const SqlCondition condition = sql_condition(words);
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.setForwardOnly(true);
    if (!prepare(query, u"SELECT %1 FROM cases WHERE %2 ORDER BY %3"_s.arg(
                            sql::column_list(), condition.where, sql_name(Column::Name))))
        return unreadable();
    for (const auto& [name, value] : condition.values) query.bindValue(name, value);
    return cases_of(query, [this] { return unreadable(); });
}

Result<Case> Library::find(const QString& name) {
    catch_up();
    if (problem_) return *problem_;
    const QString kept = normal_name(name);
    if (!connected_ || without_tables_) return no_such_case(name);
    QSqlQuery query(QSqlDatabase::database(connection_));
    if (!prepare(query, u"SELECT %1 FROM cases WHERE %2 = :name"_s.arg(columns_read(),
                                                                       sql_name(Column::Name))))
        return unreadable();
    query.bindValue(u":name"_s, kept);
    Result<QList<Case>> found = cases_of(query, [this] { return unreadable(); });
    if (!found.ok()) return found.error();
    if (found.value().isEmpty()) return no_such_case(name);
    return found.value().first();
}
}  // namespace varnel::cases
