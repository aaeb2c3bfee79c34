#pragma once
#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

namespace test_support {
// A PostgreSQL server of the test program's own: a cluster made by initdb in a fresh temporary
// folder, reachable only through a Unix socket in that folder (no TCP), stopped and removed
// when this goes. initdb refuses root, so under root the server runs as the system user
// postgres (or nobody where there is none) and the folder is handed to it. The server is a
// child that dies with the test program, so a crashed test leaves no server behind.
// Where it cannot start, `skip_reason` says why; the tests that need it skip.
class PgServer {
public:
    // The server programs of this folder; empty takes the newest under /usr/lib/postgresql.
    explicit PgServer(const QString& bin_folder = {});
    ~PgServer();
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    bool running() const { return skip_reason_.isEmpty(); }
    const QString& skip_reason() const { return skip_reason_; }
    // The folder of the server's socket, the `host` of its connection strings.
    QString socket_folder() const { return dir_.path(); }
    // libpq's keyword form for this database on the server, as its superuser or another role.
    QString conninfo(const QString& database, const QString& user = {}) const;
    // Makes an empty database under a name not used before and gives its keyword string;
    // empty, with the reason in `problem`, where it could not.
    QString create_database(QString* problem);
    // The same, the database owned by a role of its own that the server lets in only with
    // `password` (scram-sha-256 on the socket): its keyword string names that role and no
    // password, as a desk's setting would.
    QString create_database_behind_password(const QString& password, QString* problem,
                                            QString* superuser_conninfo);

private:
    QString start(const QString& bin_folder);
    // Runs the statements as the superuser on that database; empty, or what went wrong.
    QString run_as_superuser(const QString& database, const QStringList& statements);
    void stop();

    QTemporaryDir dir_;
    QProcess server_;
    QString skip_reason_;
    int databases_ = 0;
};

// What a test gets: the keyword string of a fresh database, or why there is none.
struct PgDatabase {
    QString conninfo;
    QString skip_reason;
    QString superuser_conninfo;  // the same database as the cluster's superuser
};
// A fresh database on the test program's one server, which the first call starts and the
// program's exit stops. A test skips with `skip_reason` where `conninfo` is empty.
PgDatabase fresh_pg_database();
// The same behind a password (see PgServer::create_database_behind_password).
PgDatabase fresh_pg_database_behind_password(const QString& password);

// A Qt SQL connection of this name through the QPSQL driver, given libpq's keyword form;
// open, or with the driver's error in its lastError().
QSqlDatabase open_pg(const QString& conninfo, const QString& connection_name);

// Ends every other connection to the database, as a restart of the server or an administrator
// would, and waits until they are gone (PostgreSQL 14 and later); `conninfo` must be allowed
// to end them (the superuser's, or the owner's of connections of the same role).
void cut_connections(const QString& conninfo);
}  // namespace test_support
