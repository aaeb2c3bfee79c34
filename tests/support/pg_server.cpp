#include "tests/support/pg_server.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace test_support {
namespace {
// The socket is the only way in and lives in the server's own folder, so the port only names
// the socket file and may be the usual one whatever else runs on the machine.
constexpr int kPort = 5432;
// The cluster's superuser, whatever account the server runs under.
const auto kUser = u"tester"_s;
constexpr int kStartMs = 30'000;

// Who runs the server programs: the caller, or under root an unprivileged system account.
struct Account {
    bool switch_to = false;
    uid_t uid = 0;
    gid_t gid = 0;
    QString name;
};

QString account_problem(Account* account) {
    if (::geteuid() != 0) return {};
    for (const char* name : {"postgres", "nobody"}) {
        if (const passwd* entry = ::getpwnam(name)) {
            *account = {true, entry->pw_uid, entry->pw_gid, QString::fromLatin1(name)};
            return {};
        }
    }
    return u"running as root, which initdb refuses, with neither a postgres nor a nobody account"_s;
}

// Runs the process as the account, and has it get `death` when the test program dies, so
// that a test that crashes leaves no server behind. The parent-death signal is set after the
// switch of user, which would clear it.
void run_as(QProcess& process, const Account& account, int death) {
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([account, death, parent] {
        if (account.switch_to && (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0 ||
                                  ::setuid(account.uid) != 0)) {
            ::_exit(126);
        }
        ::prctl(PR_SET_PDEATHSIG, death);
        if (::getppid() != parent) ::_exit(126);
    });
    auto environment = QProcessEnvironment::systemEnvironment();
    // The cluster is made without a locale; the programs' own messages follow suit.
    environment.insert(u"LC_ALL"_s, u"C"_s);
    environment.remove(u"PGDATA"_s);
    process.setProcessEnvironment(environment);
}

// Why a program failed: the lines it gave as errors, or else its last lines.
QString tail(const QByteArray& output) {
    const QStringList lines = QString::fromLocal8Bit(output).trimmed().split(u'\n');
    static const QRegularExpression error(u"error:|FATAL:|PANIC:"_s);
    const QStringList errors = lines.filter(error);
    return (errors.isEmpty() ? lines.mid(std::max<qsizetype>(0, lines.size() - 3)) : errors)
        .join(u" / "_s);
}

QString newest_bin_folder() {
    const QDir root(u"/usr/lib/postgresql"_s);
    QString best;
    int best_version = -1;
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int version = name.toInt(&number);
        const QString bin = root.filePath(name + u"/bin"_s);
        if (number && version > best_version && QFileInfo(bin + u"/initdb"_s).isExecutable()) {
            best = bin;
            best_version = version;
        }
    }
    return best;
}

// A value of libpq's keyword form, quoted where it has to be.
QString keyword_value(const QString& value) {
    static const QRegularExpression plain(u"^[^\\s'\\\\]+$"_s);
    if (plain.match(value).hasMatch()) return value;
    QString quoted = value;
    quoted.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
    return u"'"_s + quoted + u"'"_s;
}
}  // namespace

PgServer::PgServer(const QString& bin_folder) {
    skip_reason_ = start(bin_folder.isEmpty() ? newest_bin_folder() : bin_folder);
    if (!skip_reason_.isEmpty()) {
        skip_reason_.prepend(u"no PostgreSQL server of the tests' own: "_s);
        stop();
    }
}

PgServer::~PgServer() { stop(); }

QString PgServer::start(const QString& bin_folder) {
    if (bin_folder.isEmpty()) {
        return u"no server programs under /usr/lib/postgresql (scripts/deps installs them)"_s;
    }
    const QString initdb_program = bin_folder + u"/initdb"_s;
    const QString postgres_program = bin_folder + u"/postgres"_s;
    if (!QFileInfo(initdb_program).isExecutable() || !QFileInfo(postgres_program).isExecutable()) {
        return u"no initdb and postgres in "_s + bin_folder;
    }
    if (!dir_.isValid()) return u"no temporary folder: "_s + dir_.errorString();
    Account account;
    if (QString problem = account_problem(&account); !problem.isEmpty()) return problem;
    const QByteArray folder = QFile::encodeName(dir_.path());
    if (account.switch_to && ::chown(folder.constData(), account.uid, account.gid) != 0) {
        return u"cannot hand the temporary folder to "_s + account.name;
    }
    const QString as = account.switch_to ? u" as "_s + account.name : QString();

    const QString data = dir_.filePath(u"data"_s);
    QProcess initdb;
    initdb.setProcessChannelMode(QProcess::MergedChannels);
    initdb.setWorkingDirectory(dir_.path());
    run_as(initdb, account, SIGKILL);
    initdb.start(initdb_program, {u"-D"_s, data, u"-U"_s, kUser, u"-A"_s, u"trust"_s, u"-E"_s,
                                  u"UTF8"_s, u"--no-locale"_s, u"--no-sync"_s});
    if (!initdb.waitForFinished(kStartMs) || initdb.exitStatus() != QProcess::NormalExit ||
        initdb.exitCode() != 0) {
        return u"initdb%1 failed (status %2): %3"_s.arg(as)
            .arg(initdb.exitCode())
            .arg(initdb.error() == QProcess::FailedToStart ? initdb.errorString()
                                                           : tail(initdb.readAll()));
    }

    // No TCP at all; nothing here needs to outlive a crash, so durability goes for speed.
    const QString log = dir_.filePath(u"server.log"_s);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.setStandardOutputFile(log);
    server_.setWorkingDirectory(dir_.path());
    run_as(server_, account, SIGQUIT);
    server_.start(postgres_program,
                  {u"-D"_s, data, u"-k"_s, dir_.path(), u"-p"_s, QString::number(kPort), u"-c"_s,
                   u"listen_addresses="_s, u"-c"_s, u"fsync=off"_s, u"-c"_s,
                   u"synchronous_commit=off"_s, u"-c"_s, u"full_page_writes=off"_s, u"-c"_s,
                   u"max_connections=30"_s, u"-c"_s, u"shared_buffers=16MB"_s});
    const auto log_tail = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? tail(file.readAll()) : QString();
    };
    if (!server_.waitForStarted(kStartMs)) return u"postgres%1: "_s.arg(as) + server_.errorString();

    // The server marks its lock file ready once it takes connections, as pg_ctl waits for.
    QElapsedTimer waited;
    waited.start();
    while (true) {
        if (server_.waitForFinished(20) || server_.state() == QProcess::NotRunning) {
            return u"postgres%1 stopped at start (status %2): %3"_s.arg(as)
                .arg(server_.exitCode())
                .arg(log_tail());
        }
        QFile lock(data + u"/postmaster.pid"_s);
        if (lock.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = lock.readAll().split('\n');
            if (lines.size() > 7 && lines[7].trimmed() == "ready") return {};
        }
        if (waited.elapsed() > kStartMs) {
            return u"postgres%1 was not ready after %2 s: %3"_s.arg(as)
                .arg(kStartMs / 1000)
                .arg(log_tail());
        }
    }
}

void PgServer::stop() {
    if (server_.state() == QProcess::NotRunning) return;
    // A fast shutdown ends the sessions still open; an immediate one if that hangs.
    ::kill(static_cast<pid_t>(server_.processId()), SIGINT);
    if (server_.waitForFinished(20'000)) return;
    ::kill(static_cast<pid_t>(server_.processId()), SIGQUIT);
    if (server_.waitForFinished(5'000)) return;
    server_.kill();
    server_.waitForFinished();
}

QString PgServer::conninfo(const QString& database, const QString& user) const {
    return u"host=%1 port=%2 dbname=%3 user=%4"_s.arg(keyword_value(dir_.path()))
        .arg(kPort)
        .arg(keyword_value(database), keyword_value(user.isEmpty() ? kUser : user));
}

QString PgServer::run_as_superuser(const QString& database, const QStringList& statements) {
    const QString connection = u"pg_server_admin_%1"_s.arg(quintptr(this));
    QString why;
    {
        QSqlDatabase admin = open_pg(conninfo(database), connection);
        if (!admin.isOpen())
            why = u"cannot reach the tests' PostgreSQL server: "_s + admin.lastError().text();
        for (const QString& statement : statements) {
            QSqlQuery query(admin);
            if (!why.isEmpty()) break;
            if (!query.exec(statement))
                why = u"cannot run %1: %2"_s.arg(statement, query.lastError().text());
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return why;
}

QString PgServer::create_database(QString* problem) {
    if (!running()) {
        *problem = skip_reason_;
        return {};
    }
    // Names of our own making, so they go into the statement as they are.
    const QString name = u"test_%1"_s.arg(++databases_);
    *problem = run_as_superuser(u"postgres"_s, {u"CREATE DATABASE "_s + name});
    return problem->isEmpty() ? conninfo(name) : QString();
}

QString PgServer::create_database_behind_password(const QString& password, QString* problem,
                                                  QString* superuser_conninfo) {
    *superuser_conninfo = create_database(problem);
    if (superuser_conninfo->isEmpty()) return {};
    const QString name = u"test_%1"_s.arg(databases_);
    const QString role = u"desk_%1"_s.arg(databases_);
    QString literal = password;
    literal.replace(u"'"_s, u"''"_s);
    *problem = run_as_superuser(name, {u"CREATE ROLE %1 LOGIN PASSWORD '%2'"_s.arg(role, literal),
                                       u"ALTER DATABASE %1 OWNER TO %2"_s.arg(name, role)});
    if (!problem->isEmpty()) return {};
    // The role's line goes first: the cluster's own lines trust everyone on the socket.
    QFile hba(dir_.filePath(u"data/pg_hba.conf"_s));
    QByteArray lines;
    if (hba.open(QIODevice::ReadOnly)) lines = hba.readAll();
    hba.close();
    lines.prepend(u"local all %1 scram-sha-256\n"_s.arg(role).toUtf8());
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate) || hba.write(lines) != lines.size()) {
        *problem = u"cannot write "_s + hba.fileName();
        return {};
    }
    hba.close();
    *problem = run_as_superuser(u"postgres"_s, {u"SELECT pg_reload_conf()"_s});
    if (!problem->isEmpty()) return {};
    // The server reads the file again a moment after it is told to: wait until it asks.
    const QString behind = conninfo(name, role);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartMs) {
        const QString connection = u"pg_server_probe_%1"_s.arg(quintptr(this));
        bool asks = false;
        {
            QSqlDatabase probe = open_pg(behind, connection);
            asks = !probe.isOpen() && probe.lastError().text().contains(u"password"_s);
        }
        QSqlDatabase::removeDatabase(connection);
        if (asks) return behind;
        QThread::msleep(20);
    }
    *problem = u"the server did not take the password line of pg_hba.conf"_s;
    return {};
}

namespace {
PgServer& the_server() {
    static PgServer server;
    return server;
}
}  // namespace

PgDatabase fresh_pg_database() {
    PgDatabase database;
    database.conninfo = the_server().create_database(&database.skip_reason);
    database.superuser_conninfo = database.conninfo;
    return database;
}

PgDatabase fresh_pg_database_behind_password(const QString& password) {
    PgDatabase database;
    database.conninfo = the_server().create_database_behind_password(
        password, &database.skip_reason, &database.superuser_conninfo);
    return database;
}

QSqlDatabase open_pg(const QString& conninfo, const QString& connection_name) {
    // The driver hands its connect options to libpq as they are, after the fields it was
    // given; with none given, the keyword string is the whole of it.
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QPSQL"_s, connection_name);
    database.setConnectOptions(conninfo);
    database.open();
    return database;
}

void cut_connections(const QString& conninfo) {
    {
        QSqlDatabase db = open_pg(conninfo, u"cutter"_s);
        QSqlQuery(db).exec(
            u"SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = "
            "current_database() AND pid <> pg_backend_pid()"_s);
    }
    QSqlDatabase::removeDatabase(u"cutter"_s);
}
}  // namespace test_support
