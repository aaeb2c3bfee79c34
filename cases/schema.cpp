#include "cases/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "cases/case_row.h"
#include "cases/dialect.h"
#include "cases/saved_chart.h"
#include "cases/sql_row.h"
#include "cases/sqlite_file.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
// Records today's chart as the saved one of every case that has none: the chart its birth gave
// when the case was saved is not known, and today's is what its user has seen since.
bool record_saved_charts(QSqlDatabase& db) {
    QSqlQuery select(db);
    select.setForwardOnly(true);
    if (!select.exec(u"SELECT %1 FROM cases WHERE %2 IS NULL"_s.arg(
            sql::column_list(), sql_name(Column::SavedVersion))))
        return false;
    const sql::Positions positions = sql::positions(select);
    QList<Case> cases;
    while (select.next()) cases.append(case_of(sql::row_from(select, positions)).c);
    if (select.lastError().isValid()) return false;
    const QList<Column> saved(kSavedChartColumns.begin(), kSavedChartColumns.end());
    QSqlQuery update(db);
    if (!update.prepare(sql::update_statement(saved))) return false;
    for (Case& c : cases) {
        c.saved = chart_saved_now(c);
        sql::bind(update, row_of(c), saved + QList<Column>{Column::Id});
        if (!update.exec()) return false;
    }
    return true;
}

struct Step {
    QStringList statements;
    bool (*then)(QSqlDatabase&) = nullptr;  // what the statements alone cannot do
};

// Step n takes a file of version n to version n + 1. Version 0 is a database without the
// library's tables: a file just made, or one from before the library had any.
const QList<Step>& steps() {
    static const QList<Step> list = {
        {{
            // The birth as entered, in the columns of its kind: a lunar pick (lunar_year ..
            // period) or a Gregorian clock time (moment, zone, and longitude when true solar
            // time was chosen). Times are milliseconds since 1970 UTC, which read back fast.
            u"CREATE TABLE cases ("
            "id %ID, "
            "name TEXT NOT NULL UNIQUE, "
            "kind TEXT NOT NULL, "
            "lunar_year INTEGER, lunar_month INTEGER, lunar_day INTEGER, leap INTEGER, "
            "period TEXT, "
            "moment TEXT, zone TEXT, longitude %REAL, "
            "sex TEXT, "
            "note TEXT NOT NULL, "
            "saved_at %BIG NOT NULL, "
            "changed_at %BIG NOT NULL)"_s,
        }},
        {{
             // Tags joined by commas; the conventions the case is charted by, a case of before
             // them with the program's first ones; the chart as saved, in characters, the
             // pillars indexed for the search; and the count of changes.
             u"ALTER TABLE cases ADD COLUMN tags TEXT NOT NULL DEFAULT ''"_s,
             u"ALTER TABLE cases ADD COLUMN zi_hour TEXT NOT NULL DEFAULT 'next-day'"_s,
             u"ALTER TABLE cases ADD COLUMN qi_yun TEXT NOT NULL DEFAULT 'minutes'"_s,
             u"ALTER TABLE cases ADD COLUMN saved_version TEXT"_s,
             u"ALTER TABLE cases ADD COLUMN year_pillar TEXT"_s,
             u"ALTER TABLE cases ADD COLUMN month_pillar TEXT"_s,
             u"ALTER TABLE cases ADD COLUMN day_pillar TEXT"_s,
             u"ALTER TABLE cases ADD COLUMN hour_pillar TEXT"_s,
             u"ALTER TABLE cases ADD COLUMN luck_start TEXT"_s,
             u"ALTER TABLE cases ADD COLUMN revision INTEGER NOT NULL DEFAULT 1"_s,
             u"CREATE INDEX cases_year_pillar ON cases (year_pillar)"_s,
             u"CREATE INDEX cases_month_pillar ON cases (month_pillar)"_s,
             u"CREATE INDEX cases_day_pillar ON cases (day_pillar)"_s,
             u"CREATE INDEX cases_hour_pillar ON cases (hour_pillar)"_s,
         },
         record_saved_charts},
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
    const int version = dialect::schema_version(db);
    if (version < 0) return SchemaFit::Unreadable;
    if (version > kSchemaVersion) return SchemaFit::Newer;
    if (version == 0) {
        const auto nothing = dialect::empty(db);
        if (!nothing) return SchemaFit::Unreadable;
        return *nothing ? SchemaFit::Empty : SchemaFit::Foreign;
    }
    if (version < kSchemaVersion) return SchemaFit::Older;
    return tables_fit(db) ? SchemaFit::Current : SchemaFit::Unfit;
}

bool migrate(QSqlDatabase& db, QSqlError* error) {
    QSqlQuery lock(db);
    if (!dialect::begin_write(lock)) {
        *error = lock.lastError();
        return false;
    }
    // Read again under the lock: a second program may have migrated the file meanwhile, or put
    // something of its own there.
    const SchemaFit fit = schema_fit(db);
    const int from = dialect::schema_version(db);
    if (fit == SchemaFit::Current) return sqlite::commit(db, error);
    bool ok = fit == SchemaFit::Current || fit == SchemaFit::Older || fit == SchemaFit::Empty;
    for (int version = from; ok && version < kSchemaVersion; ++version) {
        const Step& step = steps().at(version);
        for (const QString& statement : step.statements) {
            QSqlQuery query(db);
            if (!query.exec(dialect::with_types(db, statement))) {
                *error = query.lastError();
                ok = false;
                break;
            }
        }
        if (ok && step.then) ok = step.then(db);
    }
    if (ok && !dialect::set_schema_version(db, kSchemaVersion)) ok = false;
    if (!ok) {
        sqlite::rollback(db);
        return false;
    }
    return sqlite::commit(db, error);
}
}  // namespace varnel::cases
