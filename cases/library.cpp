/*
 * Keeps cases in a SQLite table, one row a case, over a named Qt connection opened in the
 * constructor. The constructor also settles the state, which the writing methods check through
 * refusal_to_write before they touch the database. New cases go through save_all, a single one
 * included, and changes by id through update; both look a name up and write within one immediate
 * transaction, so no other program can take the name in between. Reading needs only the open
 * connection and yields nothing without it. Failed writes come back as a line of text for the
 * user.
 */
#include "cases/library.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <atomic>

#include "cases/schema.h"
#include "cases/sqlite_file.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
// These two words are stored in the kind column, so changing one would make existing rows read as
// the wrong kind.
const QString kLunar = u"lunar"_s;
const QString kGregorian = u"gregorian"_s;
// case_of reads the values by their position here: id is 0, name 1, moment 8, changed_at 14. A
// column added in the middle shifts the indexes after it.
const QString kColumns =
    u"id, name, kind, lunar_year, lunar_month, lunar_day, leap, period, moment, zone, longitude, "
    "sex, note, saved_at, changed_at"_s;

// Qt keeps connections in one table for the whole process, and adding a name a second time
// replaces the first connection. The counter gives each Library its own name, and being atomic it
// does so across threads.
QString unique_connection_name() {
    static std::atomic<int> count = 0;
    return u"varnel-cases-%1"_s.arg(++count);
}

// Expects a valid time: save_all fills missing ones in before the insert, and update passes the
// current time.
qint64 time_value(const QDateTime& time) { return time.toMSecsSinceEpoch(); }

QDateTime time_from_value(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); }

QDateTime now() { return QDateTime::currentDateTimeUtc(); }

// Binds every placeholder of the INSERT except the id, which SQLite assigns. The columns of the
// other kind of birth are bound to NULL explicitly.
void bind_case(QSqlQuery& query, const Case& c) {
    query.bindValue(u":name"_s, c.name);
    // An invalid QVariant is bound as NULL.
    const QVariant none;
    if (const auto* picks = std::get_if<engine::LunarBirth>(&c.birth)) {
        query.bindValue(u":kind"_s, kLunar);
        query.bindValue(u":lunar_year"_s, picks->date.year);
        query.bindValue(u":lunar_month"_s, picks->date.month);
        query.bindValue(u":lunar_day"_s, picks->date.day);
        query.bindValue(u":leap"_s, picks->date.leap ? 1 : 0);
        query.bindValue(u":period"_s, text(picks->period));
        query.bindValue(u":moment"_s, none);
        query.bindValue(u":zone"_s, none);
        query.bindValue(u":longitude"_s, none);
    } else {
        const auto& moment = std::get<engine::BirthMoment>(c.birth);
        query.bindValue(u":kind"_s, kGregorian);
        for (const QString& column :
             {u":lunar_year"_s, u":lunar_month"_s, u":lunar_day"_s, u":leap"_s, u":period"_s})
            query.bindValue(column, none);
        query.bindValue(u":moment"_s, clock_text(moment));
        query.bindValue(u":zone"_s, moment.zone);
        query.bindValue(u":longitude"_s, moment.longitude ? QVariant(*moment.longitude) : none);
    }
    query.bindValue(u":sex"_s, c.sex ? QVariant(engine::sex_text(*c.sex)) : none);
    // A null QString binds as NULL; a case without a note has an empty one.
    query.bindValue(u":note"_s, c.note.isNull() ? u""_s : c.note);
    query.bindValue(u":saved_at"_s, time_value(c.saved_at));
    query.bindValue(u":changed_at"_s, time_value(c.changed_at));
}

// Expects the query to stand on a row selected with kColumns. A kind other than gregorian is read
// as lunar.
Case case_of(const QSqlQuery& query) {
    Case c;
    c.id = query.value(0).toLongLong();
    c.name = query.value(1).toString();
    if (query.value(2).toString() == kGregorian) {
        engine::BirthMoment moment;
        read_clock_text(query.value(8).toString(), moment);
        moment.zone = query.value(9).toString();
        if (!query.value(10).isNull()) moment.longitude = query.value(10).toDouble();
        c.birth = moment;
    } else {
        engine::LunarBirth picks;
        picks.date = {query.value(3).toInt(), query.value(4).toInt(), query.value(5).toInt(),
                      query.value(6).toInt() != 0};
        // The program writes a branch there; a period that names none (the file was edited by
        // hand) leaves the birth without a date, so opening the case is refused.
        if (const auto period = engine::branch_of_text(query.value(7).toString()))
            picks.period = *period;
        else
            picks.date = {};
        c.birth = picks;
    }
    if (!query.value(11).isNull()) c.sex = engine::sex_from_text(query.value(11).toString());
    c.note = query.value(12).toString();
    c.saved_at = time_from_value(query.value(13).toLongLong());
    c.changed_at = time_from_value(query.value(14).toLongLong());
    return c;
}

// The id of the case of that name, 0 when there is none, -1 when the library cannot be read.
qint64 id_of(QSqlDatabase& db, const QString& name) {
    // Run inside the caller's transaction, this also sees rows inserted earlier in it, which is
    // how two cases of one name in a single batch are found.
    QSqlQuery query(db);
    query.prepare(u"SELECT id FROM cases WHERE name = :name"_s);
    query.bindValue(u":name"_s, name);
    if (!query.exec()) return -1;
    return query.next() ? query.value(0).toLongLong() : 0;
}

bool insert(QSqlDatabase& db, Case& c) {
    QSqlQuery query(db);
    query.prepare(
        u"INSERT INTO cases (name, kind, lunar_year, lunar_month, lunar_day, leap, period, "
        "moment, zone, longitude, sex, note, saved_at, changed_at) VALUES (:name, :kind, "
        ":lunar_year, :lunar_month, :lunar_day, :leap, :period, :moment, :zone, :longitude, "
        ":sex, :note, :saved_at, :changed_at)"_s);
    bind_case(query, c);
    if (!query.exec()) return false;
    // The id is known only after the insert, and goes straight into the caller's case.
    c.id = query.lastInsertId().toLongLong();
    return true;
}

QString write_failed() { return u"命例库写入失败！"_s; }

// A change by id touches the one case, or none when another window or process removed it.
QString one_case_changed(const QSqlQuery& query) {
    return query.numRowsAffected() == 1 ? QString() : u"这个命例已不在命例库中！"_s;
}
}  // namespace

QString no_such_case(const QString& name) { return u"没有名为“%1”的命例！"_s.arg(name); }

QString duplicate_name(const QString& name) {
    return u"已有名为“%1”的命例，请换一个名称！"_s.arg(name);
}

Library::Library(const QString& folder)
    : path_(QDir(folder).absoluteFilePath(QLatin1String(sqlite::kFileName))),
      connection_(unique_connection_name()) {
    // On a problem, open_file leaves no connection behind, and state_ keeps its initial value,
    // Unusable.
    const sqlite::Opened opened = sqlite::open_file(path_, connection_, kSchemaVersion);
    if (!opened.problem.isEmpty()) {
        problem_ = opened.problem;
        return;
    }
    // Set before the schema is looked at, because the test below migrates only in the Ready state.
    state_ = opened.read_only ? State::ReadOnly : State::Ready;
    if (opened.connection.isEmpty()) return;  // read-only, and no file yet: an empty library
    QSqlDatabase db = QSqlDatabase::database(connection_);
    const SchemaFit fit = schema_fit(db);
    // A file just made has version 0, so it counts as Older and gets its table from migrate. An
    // older file that is read-only cannot be migrated and ends up unusable, as does a newer or
    // unreadable one.
    const bool usable = fit == SchemaFit::Current ||
                        (fit == SchemaFit::Older && state_ == State::Ready && migrate(db));
    if (!usable) {
        sqlite::close(connection_);
        state_ = State::Unusable;
        problem_ = u"命例库文件 %1 无法读取，程序没有改动它；命例库暂不能用。"_s.arg(path_);
    }
}

Library::~Library() {
    // There may be no connection: opening failed, or the folder is read-only and has no file yet.
    if (QSqlDatabase::contains(connection_)) sqlite::close(connection_);
}

QString Library::refusal_to_write() const {
    if (state_ == State::Unusable) return problem_;
    if (state_ == State::ReadOnly) return u"数据文件夹不可写，命例库只能查看，不能保存！"_s;
    return {};
}

QString Library::save(Case& c) {
    // Works on a copy, so the caller's case gets its id, trimmed name and times only if it was
    // really saved.
    QList<Case> one{c};
    const BatchOutcome outcome = save_all(one);
    if (!outcome.error.isEmpty()) return outcome.error;
    if (!outcome.refusals.first().isEmpty()) return outcome.refusals.first();
    c = one.first();
    return {};
}

Library::BatchOutcome Library::save_all(QList<Case>& cases) {
    BatchOutcome outcome;
    if (const QString refusal = refusal_to_write(); !refusal.isEmpty()) {
        outcome.error = refusal;
        return outcome;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_);
    // Takes the write lock before the first name is looked up. With a lock taken only at the
    // insert, another program could add the same name after the check.
    if (!sqlite::begin_write(db)) {
        outcome.error = write_failed();
        return outcome;
    }
    // Read once, so all cases of a batch that lack a time get the same one.
    const QDateTime time = now();
    for (Case& c : cases) {
        c.name = normal_name(c.name);
        QString refusal = name_problem(c.name);
        // A bad or taken name refuses just this case and the loop goes on; a database error rolls
        // back the whole batch. On such an error the refusals may be incomplete, so callers must
        // test error before they index them.
        if (refusal.isEmpty()) {
            const qint64 taken = id_of(db, c.name);
            if (taken < 0) {
                db.rollback();
                outcome.error = write_failed();
                return outcome;
            }
            if (taken > 0) refusal = duplicate_name(c.name);
        }
        if (refusal.isEmpty()) {
            // Times that came with the case, as in an import, are kept. An unset changed_at takes
            // the value of saved_at, so a new case counts as unchanged.
            if (!c.saved_at.isValid()) c.saved_at = time;
            if (!c.changed_at.isValid()) c.changed_at = c.saved_at;
            if (!insert(db, c)) {
                db.rollback();
                outcome.error = write_failed();
                return outcome;
            }
        }
        // Appended for accepted cases too, as an empty text, which keeps the list in step with
        // cases.
        outcome.refusals.append(refusal);
    }
    if (!db.commit()) {
        db.rollback();
        outcome.error = write_failed();
    }
    return outcome;
}

// Expects a name that is already checked and normalised, as rename passes it.
QString Library::update(qint64 id, const QString& column, const QString& value) {
    if (const QString refusal = refusal_to_write(); !refusal.isEmpty()) return refusal;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    if (!sqlite::begin_write(db)) return write_failed();
    if (column == u"name"_s) {
        const qint64 taken = id_of(db, value);
        // Finding the case's own id is fine: it is being renamed to the name it has. The value -1
        // also lands here and is reported as a failed write, not as a duplicate.
        if (taken != 0 && taken != id) {
            db.rollback();
            return taken < 0 ? write_failed() : duplicate_name(value);
        }
    }
    QSqlQuery query(db);
    // The column is one of the two this class names, never a text from outside.
    query.prepare(
        u"UPDATE cases SET %1 = :value, changed_at = :changed_at WHERE id = :id"_s.arg(column));
    query.bindValue(u":value"_s, value.isNull() ? u""_s : value);
    query.bindValue(u":changed_at"_s, time_value(now()));
    query.bindValue(u":id"_s, id);
    if (!query.exec() || !db.commit()) {
        db.rollback();
        return write_failed();
    }
    // An unknown id is no SQL error: the UPDATE succeeds with no row touched, and only the row
    // count shows it.
    return one_case_changed(query);
}

QString Library::rename(qint64 id, const QString& name) {
    if (const QString problem = name_problem(name); !problem.isEmpty()) return problem;
    return update(id, u"name"_s, normal_name(name));
}

QString Library::set_note(qint64 id, const QString& note) { return update(id, u"note"_s, note); }

QString Library::remove(qint64 id) {
    if (const QString refusal = refusal_to_write(); !refusal.isEmpty()) return refusal;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    // A single statement is a transaction of its own in SQLite, so nothing has to be begun or
    // committed here.
    QSqlQuery query(db);
    query.prepare(u"DELETE FROM cases WHERE id = :id"_s);
    query.bindValue(u":id"_s, id);
    if (!query.exec()) return write_failed();
    return one_case_changed(query);
}

QList<Case> Library::all() const {
    QList<Case> cases;
    // A read-only folder without a file has no connection and so reads as an empty library.
    if (!QSqlDatabase::contains(connection_)) return cases;
    QSqlQuery query(QSqlDatabase::database(connection_));
    // Rows are read once from first to last, so Qt need not cache them.
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT %1 FROM cases ORDER BY name"_s.arg(kColumns))) return cases;
    while (query.next()) cases.append(case_of(query));
    return cases;
}

std::optional<Case> Library::find(const QString& name) const {
    if (!QSqlDatabase::contains(connection_)) return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(u"SELECT %1 FROM cases WHERE name = :name"_s.arg(kColumns));
    // Names are stored trimmed, so the one searched for is trimmed the same way; otherwise a blank
    // typed at its end would hide the case.
    query.bindValue(u":name"_s, normal_name(name));
    // A failed query and an unknown name both give nothing, and the caller cannot tell them apart.
    if (!query.exec() || !query.next()) return std::nullopt;
    return case_of(query);
}
}  // namespace varnel::cases
