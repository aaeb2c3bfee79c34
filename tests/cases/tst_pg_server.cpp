#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "tests/support/pg_server.h"

using namespace Qt::StringLiterals;

namespace {
// A named QPSQL connection that is closed and forgotten when it goes, so each test leaves
// Qt SQL as it found it.
struct Connection {
    Connection(const QString& conninfo, const QString& name)
        : name(name), db(test_support::open_pg(conninfo, name)) {}
    ~Connection() {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    QString name;
    QSqlDatabase db;
};

QStringList who_is_seen(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(u"SELECT who FROM seen ORDER BY who"_s)) return {query.lastError().text()};
    QStringList seen;
    while (query.next()) seen << query.value(0).toString();
    return seen;
}

QString host_of(const QString& conninfo) {
    static const QRegularExpression host(u"(?:^| )host=(\\S+)"_s);
    return host.match(conninfo).captured(1);
}
}  // namespace

class TestPgServer : public QObject {
    Q_OBJECT

private slots:
    // Texts that would break a statement written out by hand pass through bound parameters
    // unchanged, in a database of the tests' own server reached by its keyword string.
    void bound_round_trip_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote and statement") << u"'); DROP TABLE people; --"_s;
        QTest::newRow("han and line break") << u"甲子\n日柱"_s;
        QTest::newRow("backslash") << u"C:\\案\\"_s;
        QTest::newRow("outside the BMP") << u"😀𠀀"_s;
    }
    void bound_round_trip() {
        QFETCH(QString, name);
        const auto database = test_support::fresh_pg_database();
        if (database.conninfo.isEmpty()) QSKIP(qPrintable(database.skip_reason));
        Connection c(database.conninfo, u"round_trip"_s);
        QVERIFY2(c.db.isOpen(), qPrintable(c.db.lastError().text()));
        QSqlQuery query(c.db);
        QVERIFY2(
            query.exec(u"CREATE TABLE people (name text PRIMARY KEY, note text, born bigint)"_s),
            qPrintable(query.lastError().text()));
        QVERIFY(query.prepare(u"INSERT INTO people (name, note, born) VALUES (?, ?, ?)"_s));
        query.addBindValue(name);
        query.addBindValue(QVariant(QMetaType::fromType<QString>()));
        query.addBindValue(qint64(1) << 40);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));

        QVERIFY(query.prepare(u"SELECT name, note, born FROM people WHERE name = ?"_s));
        query.addBindValue(name);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), name);
        QVERIFY(query.value(1).isNull());
        QCOMPARE(query.value(2).toLongLong(), qint64(1) << 40);
        QVERIFY(!query.next());
    }

    // What one connection commits the other sees, and not before; both ways.
    void connections_see_commits() {
        const auto database = test_support::fresh_pg_database();
        if (database.conninfo.isEmpty()) QSKIP(qPrintable(database.skip_reason));
        Connection a(database.conninfo, u"desk_a"_s);
        Connection b(database.conninfo, u"desk_b"_s);
        QVERIFY2(a.db.isOpen() && b.db.isOpen(), qPrintable(a.db.lastError().text()));
        QSqlQuery on_a(a.db);
        QSqlQuery on_b(b.db);
        QVERIFY(on_a.exec(u"CREATE TABLE seen (who text)"_s));

        QVERIFY(a.db.transaction());
        QVERIFY(on_a.exec(u"INSERT INTO seen VALUES ('a')"_s));
        QCOMPARE(who_is_seen(b.db), QStringList());
        QVERIFY(a.db.commit());
        QCOMPARE(who_is_seen(b.db), QStringList{u"a"_s});

        QVERIFY(on_b.exec(u"INSERT INTO seen VALUES ('b')"_s));
        QCOMPARE(who_is_seen(a.db), (QStringList{u"a"_s, u"b"_s}));
    }

    // Each test's database starts empty, whatever an earlier one left in its own.
    void databases_apart() {
        const auto first = test_support::fresh_pg_database();
        if (first.conninfo.isEmpty()) QSKIP(qPrintable(first.skip_reason));
        const auto second = test_support::fresh_pg_database();
        QVERIFY2(!second.conninfo.isEmpty(), qPrintable(second.skip_reason));
        QVERIFY(first.conninfo != second.conninfo);
        Connection one(first.conninfo, u"first"_s);
        Connection two(second.conninfo, u"second"_s);
        QVERIFY(QSqlQuery(one.db).exec(u"CREATE TABLE left_behind (x int)"_s));
        QCOMPARE(one.db.tables(), QStringList{u"left_behind"_s});
        QVERIFY2(two.db.isOpen(), qPrintable(two.db.lastError().text()));
        QCOMPARE(two.db.tables(), QStringList());
    }

    // The server takes no TCP connections; its socket is in a folder no other user can enter,
    // which is what lets it trust whoever connects.
    void socket_only() {
        const auto database = test_support::fresh_pg_database();
        if (database.conninfo.isEmpty()) QSKIP(qPrintable(database.skip_reason));
        Connection c(database.conninfo, u"socket"_s);
        QSqlQuery query(c.db);
        QVERIFY(query.exec(u"SELECT current_setting('listen_addresses'), inet_server_addr()"_s));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QString());
        QVERIFY(query.value(1).isNull());

        const QFileInfo folder(host_of(database.conninfo));
        QVERIFY(folder.isDir());
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::WriteGroup |
                                         QFile::ReadOther | QFile::ExeOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    // Without the server's programs there is no server and no database, and a reason that
    // names what is missing, for the tests to skip with.
    void missing_programs_skip() {
        const auto missing = u"/nonexistent/postgresql/bin"_s;
        test_support::PgServer server(missing);
        QVERIFY(!server.running());
        QVERIFY2(server.skip_reason().contains(missing), qPrintable(server.skip_reason()));
        QString problem;
        QCOMPARE(server.create_database(&problem), QString());
        QCOMPARE(problem, server.skip_reason());
    }
};

QTEST_GUILESS_MAIN(TestPgServer)
#include "tst_pg_server.moc"
