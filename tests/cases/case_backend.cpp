/*
 * Keeps the connection string of the newest server database in one function-local static, which
 * fresh() sets and open() and server_conninfo() read; on the server fresh() therefore has to run
 * first, or open() gets an empty string.
 */
#include "tests/cases/case_backend.h"

#include "tests/support/pg_server.h"

namespace case_backend {
namespace {
QString& conninfo() {
    static QString value;
    return value;
}
}  // namespace

bool on_server() { return qEnvironmentVariableIntValue("VARNEL_TEST_CASES_SERVER") == 1; }

QString fresh() {
    if (!on_server()) return {};
    const test_support::PgDatabase database = test_support::fresh_pg_database();
    conninfo() = database.conninfo;
    return database.skip_reason;
}

std::unique_ptr<varnel::cases::Library> open(const QString& folder) {
    if (!on_server()) return std::make_unique<varnel::cases::Library>(folder);
    return std::make_unique<varnel::cases::Library>(varnel::cases::Library::Server{conninfo()});
}

QString server_conninfo() { return conninfo(); }
}  // namespace case_backend
