// The library on a PostgreSQL server from the real program on the console: the same requests
// give the same answers as on the data folder's file, and what the server cannot do, or a
// server that is not there, is said in one line.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/console_run.h"
#include "tests/support/pg_server.h"

using namespace Qt::StringLiterals;

using console_test::Ending;

class TestCaseServerCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> work_;

    Ending run(const QStringList& arguments) const {
        return console_test::run_varnel(work_->path(), arguments);
    }
    // An export but for the moments of saving, which two runs cannot share.
    static QString without_times(const QByteArray& csv) {
        static const QRegularExpression moment(u"\\d{4}-\\d\\d-\\d\\dT[\\d:.]+Z"_s);
        return QString::fromUtf8(csv).replace(moment, u"T"_s);
    }

private slots:
    void init() { work_ = std::make_unique<QTemporaryDir>(); }

    // Each request once on the file and once on the server: the same status, output and error.
    void same_answers_as_the_file() {
        const test_support::PgDatabase database = test_support::fresh_pg_database();
        if (database.conninfo.isEmpty()) QSKIP(qPrintable(database.skip_reason));
        const QString csv = work_->filePath(u"命例.csv"_s);
        const QList<QStringList> requests = {
            {u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s, u"--save-case"_s, u"张三"_s,
             u"--tags"_s, u"家人,2024"_s},
            {u"--gregorian"_s, u"2024-02-04T16:30"_s, u"--sex"_s, u"男"_s, u"--save-case"_s,
             u"王五"_s, u"--note"_s, u"问事业"_s},
            {u"--lunar"_s, u"1990-1-1"_s, u"--period"_s, u"子"_s, u"--save-case"_s, u"张三"_s},
            {u"--cases"_s},
            {u"--tag-case"_s, u"王五"_s, u"--tags"_s, u"客户"_s},
            {u"--find-cases"_s, u"#客户 日:戊戌"_s},
            {u"--find-cases"_s, u"丙寅"_s},
            {u"--case"_s, u"王五"_s, u"--json"_s},
            {u"--recharge-case"_s, u"张三"_s},
            {u"--cases"_s, u"--changed"_s},
            {u"--export-cases"_s, csv},
            {u"--delete-case"_s, u"张三"_s},
            {u"--import-cases"_s, csv, u"--skip-existing"_s},
            {u"--cases"_s},
            {u"--delete-case"_s, u"无"_s},
        };
        for (const QStringList& request : requests) {
            const Ending on_file = run(request);
            // Written again for the server, so both runs read the same file.
            const QByteArray exported = console_test::file_bytes(csv);
            const Ending on_server =
                run(request + QStringList{u"--cases-server"_s, database.conninfo});
            const QString asked = request.join(u' ');
            QVERIFY2(on_server.status == on_file.status, qPrintable(asked + on_server.err));
            QCOMPARE(on_server.out, on_file.out);
            QCOMPARE(on_server.err, on_file.err);
            QCOMPARE(without_times(console_test::file_bytes(csv)), without_times(exported));
        }
    }

    // Mistakes of the command line: status 2, one line, nothing asked of a server.
    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        const QString no_password =
            u"--cases-server 不能含密码：请把密码写在 ~/.pgpass 或环境变量 PGPASSWORD 中。"_s;
        QTest::newRow("a password")
            << QStringList{u"--cases"_s, u"--cases-server"_s, u"host=db user=zhang password=x"_s}
            << no_password;
        QTest::newRow("a password first")
            << QStringList{u"--cases"_s, u"--cases-server"_s, u"password = x host=db"_s}
            << no_password;
        QTest::newRow("a password after a semicolon")
            << QStringList{u"--cases"_s, u"--cases-server"_s, u"dbname=a;password=x"_s}
            << no_password;
        QTest::newRow("a semicolon")
            << QStringList{u"--cases"_s, u"--cases-server"_s, u"dbname='a;b'"_s}
            << u"--cases-server 不能含分号（;）。"_s;
        QTest::newRow("a password in a URI")
            << QStringList{u"--cases"_s, u"--cases-server"_s, u"postgresql://zhang:x@db/cases"_s}
            << no_password;
        for (const QString& request : {u"backup-cases"_s, u"restore-cases"_s})
            QTest::newRow(qPrintable(request))
                << QStringList{u"--"_s + request, u"a.sqlite"_s, u"--cases-server"_s, u"host=db"_s}
                << u"--%1 不能与 --cases-server 一起用：服务器上的命例库请用 PostgreSQL 的 "
                   u"pg_dump 备份、pg_restore 恢复。"_s.arg(request);
        QTest::newRow("no library request")
            << QStringList{u"--cases-server"_s, u"host=db"_s}
            << u"--cases-server 只能与命例库的请求或 --save-case 一起用。"_s;
    }
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        const Ending refused = run(arguments);
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.err, err + u'\n');
        QCOMPARE(refused.out, QByteArray());
    }

    // No server at that socket: one line that says so, status 1, and no file made either.
    void unreachable_server() {
        const QString socket = work_->filePath(u"no-server"_s);
        for (const QStringList& request :
             {QStringList{u"--cases"_s}, QStringList{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s,
                                                     u"午"_s, u"--save-case"_s, u"张三"_s}}) {
            const Ending ending =
                run(request + QStringList{u"--cases-server"_s,
                                          u"host=%1 dbname=cases user=zhang"_s.arg(socket)});
            QCOMPARE(ending.status, 1);
            QVERIFY2(ending.err.startsWith(u"无法连接命例库服务器："_s), qPrintable(ending.err));
            QVERIFY2(ending.err.contains(socket), qPrintable(ending.err));
            QCOMPARE(ending.err.count(u'\n'), 1);
            QVERIFY(!QFile::exists(work_->filePath(u"cases.sqlite"_s)));
        }
    }
};

QTEST_GUILESS_MAIN(TestCaseServerCommand)
#include "tst_case_server_command.moc"
