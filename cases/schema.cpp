#include "cases/schema.h"

#include <QSqlQuery>
#include <QStringList>

#include "cases/sql_row.h"
#include "cases/sqlite_file.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
// Step n takes a file of version n to version n + 1. Version 0 is a database without the
// library's tables: a file just made, or one from before the library had any.
const QList<QStringList>& steps() {
    static const QList<QStringList> list = {
        {
            // The birth as entered, in the columns of its kind: a lunar pick (lunar_year ..
            // period) or a Gregorian clock time (moment, zone, and longitude when true solar
            // time was chosen). Times are milliseconds since 1970 UTC, which read back fast.
            u"CREATE TABLE cases ("
            "id INTEGER PRIMARY KEY, "
            "name TEXT NOT NULL UNIQUE, "
            "kind TEXT NOT NULL, "
            "lunar_year INTEGER, lunar_month INTEGER, lunar_day INTEGER, leap INTEGER, "
            "period TEXT, "
            "moment TEXT, zone TEXT, longitude REAL, "
            "sex TEXT, "
            "note TEXT NOT NULL, "
            "saved_at INTEGER NOT NULL, "
            "changed_at INTEGER NOT NULL)"_s,
        },
    };
    return list;
}
}  // namespace

namespace {
// The statement reads every column of the column table, so it fails on a table that lacks one.
bool tables_fit(QSqlDatabase& db) {
    QSqlQuery query(db);
    return query.exec(u"SELECT %1 FROM cases LIMIT 0"_s.arg(sql::column_list()));
}
}  // namespace

SchemaFit schema_fit(QSqlDatabase& db) {
    const int version = sqlite::schema_version(db);
    if (version < 0) return SchemaFit::Unreadable;
    if (version > kSchemaVersion) return SchemaFit::Newer;
    if (version == 0) {
        const auto nothing = sqlite::empty(db);
        if (!nothing) return SchemaFit::Unreadable;
        return *nothing ? SchemaFit::Empty : SchemaFit::Foreign;
    }
    if (version < kSchemaVersion) return SchemaFit::Older;
    return tables_fit(db) ? SchemaFit::Current : SchemaFit::Unfit;
}

bool migrate(QSqlDatabase& db, QSqlError* error) {
    QSqlQuery lock(db);
    if (!sqlite::begin_write(lock)) {
        *error = lock.lastError();
        return false;
    }
    // Read again under the lock: a second program may have migrated the file meanwhile, or put
    // something of its own there.
    const SchemaFit fit = schema_fit(db);
    const int from = sqlite::schema_version(db);
    if (fit == SchemaFit::Current) return sqlite::commit(db, error);
    bool ok = fit == SchemaFit::Current || fit == SchemaFit::Older || fit == SchemaFit::Empty;
    for (int version = from; ok && version < kSchemaVersion; ++version) {
        for (const QString& statement : steps().at(version)) {
            QSqlQuery step(db);
            if (!step.exec(statement)) {
                *error = step.lastError();
                ok = false;
                break;
            }
        }
    }
    if (ok && !sqlite::set_schema_version(db, kSchemaVersion)) ok = false;
    if (!ok) {
        sqlite::rollback(db);
        return false;
    }
    return sqlite::commit(db, error);
}
}  // namespace varnel::cases
