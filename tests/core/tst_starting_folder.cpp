#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/starting_folder.h"

using namespace Qt::StringLiterals;

// Where a file dialog opens, in a home of the test's own: the folder last used while it is
// there, else the documents folder, else the home.
class TestStartingFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void starting_folder_data();
    void starting_folder();

private:
    QTemporaryDir home_;
};

void TestStartingFolder::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toUtf8());
    // No user-dirs.dirs of the machine's: the documents folder is HOME/Documents.
    qputenv("XDG_CONFIG_HOME", home_.filePath(u"config"_s).toUtf8());
    QVERIFY(QDir(home_.path()).mkpath(u"kept"_s));
    QFile file(home_.filePath(u"a file"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestStartingFolder::starting_folder_data() {
    QTest::addColumn<QString>("last");    // under the home; empty: none
    QTest::addColumn<bool>("documents");  // the home has a documents folder
    QTest::addColumn<QString>("opens");   // under the home
    QTest::newRow("the folder last used") << u"kept"_s << true << u"kept"_s;
    QTest::newRow("last used, since removed") << u"gone"_s << true << u"Documents"_s;
    QTest::newRow("last used, a file now") << u"a file"_s << true << u"Documents"_s;
    QTest::newRow("none used yet") << QString() << true << u"Documents"_s;
    QTest::newRow("no documents folder") << QString() << false << QString();
}

void TestStartingFolder::starting_folder() {
    QFETCH(QString, last);
    QFETCH(bool, documents);
    QFETCH(QString, opens);
    QDir home(home_.path());
    if (documents)
        QVERIFY(home.mkpath(u"Documents"_s));
    else
        QVERIFY(!home.exists(u"Documents"_s) || home.rmdir(u"Documents"_s));
    const QString used = last.isEmpty() ? QString() : home.filePath(last);
    QCOMPARE(QDir::cleanPath(varnel::core::starting_folder(used)),
             QDir::cleanPath(opens.isEmpty() ? home.path() : home.filePath(opens)));
}

QTEST_GUILESS_MAIN(TestStartingFolder)
#include "tst_starting_folder.moc"
