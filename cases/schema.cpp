#include "cases/schema.h"

#include <QSqlQuery>
#include <QStringList>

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

SchemaFit schema_fit(QSqlDatabase& db) {
    const int version = sqlite::schema_version(db);
    if (version < 0) return SchemaFit::Unreadable;
    if (version > kSchemaVersion) return SchemaFit::Newer;
    return version == kSchemaVersion ? SchemaFit::Current : SchemaFit::Older;
}

bool migrate(QSqlDatabase& db) {
    QSqlQuery lock(db);
    if (!sqlite::begin_write(lock)) return false;
    // Read again under the lock: a second program may have migrated the file meanwhile.
    const int from = sqlite::schema_version(db);
    bool ok = from >= 0 && from <= kSchemaVersion;
    for (int version = from; ok && version < kSchemaVersion; ++version) {
        for (const QString& statement : steps().at(version)) {
            if (!QSqlQuery(db).exec(statement)) {
                ok = false;
                break;
            }
        }
    }
    ok = ok && sqlite::set_schema_version(db, kSchemaVersion) && db.commit();
    if (!ok) db.rollback();
    return ok;
}
}  // namespace varnel::cases
