// The library where Qt's SQLite driver is not installed, as in a source install without it.
#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include "cases/library.h"
#include "tests/cases/case_fixture.h"

using namespace Qt::StringLiterals;
using namespace varnel;

class TestCaseNoDriver : public QObject {
    Q_OBJECT

    QTemporaryDir no_plugins_;
    QTemporaryDir folder_;

private slots:
    void initTestCase() {
        // Qt then finds no driver at all: nothing of Qt SQL was used before in this program.
        QCoreApplication::setLibraryPaths({no_plugins_.path()});
        QVERIFY(!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s));
    }

    // Every request says what is missing, and no file is made.
    void says_what_is_missing() {
        cases::Library library(folder_.path());
        QCOMPARE(library.state(), cases::Library::State::Unusable);
        const QString missing =
            u"缺少 Qt 的 SQLite 驱动（Debian 软件包 libqt6sql6-sqlite），命例库不能用；"
            "程序没有创建或改动任何文件。"_s;
        QCOMPARE(library.problem()->kind, cases::Error::Kind::NoDriver);
        QCOMPARE(library.problem()->message, missing);
        cases::Case c = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(library.save(c)), missing);
        QCOMPARE(library.all().error().message, missing);
        QCOMPARE(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCaseNoDriver)
#include "tst_case_no_driver.moc"
