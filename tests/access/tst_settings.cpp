/*
 * Runs a CMake script in a process of its own with one password and one addend per row, and checks
 * that it either accepts them or ends with an error naming the refused setting. The last test
 * starts no process: it takes the default password line apart and compares its flag and digest
 * with what is expected of the initial password.
 */
#include <QProcess>
#include <QTest>

#include "access/password_file.h"

using namespace Qt::StringLiterals;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void configure_check_data();
    void configure_check();
    void default_line();
};

namespace {
const QString kAddend = u"VARNEL_DIGEST_ADDEND"_s;
const QString kPassword = u"VARNEL_INITIAL_PASSWORD"_s;
}  // namespace

void TestSettings::configure_check_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("addend");
    // The setting the refusal names; empty when the values are accepted.
    QTest::addColumn<QString>("refused");
    QTest::newRow("defaults") << u"260417"_s << u"4817263"_s << QString();
    // This row and the next mark the ends of the accepted range, 1000000 to 9999999. Seven
    // characters alone are not enough: 0999999 has seven and is refused.
    QTest::newRow("lowest addend") << u"260417"_s << u"1000000"_s << QString();
    QTest::newRow("highest addend") << u"260417"_s << u"9999999"_s << QString();
    QTest::newRow("six digits") << u"260417"_s << u"999999"_s << kAddend;
    QTest::newRow("eight digits") << u"260417"_s << u"10000000"_s << kAddend;
    QTest::newRow("leading zero") << u"260417"_s << u"0999999"_s << kAddend;
    QTest::newRow("not a number") << u"260417"_s << u"12a4567"_s << kAddend;
    QTest::newRow("sign") << u"260417"_s << u"+1234567"_s << kAddend;
    QTest::newRow("empty addend") << u"260417"_s << QString() << kAddend;
    QTest::newRow("empty password") << QString() << u"4817263"_s << kPassword;
    QTest::newRow("blank password") << u"   "_s << u"4817263"_s << kPassword;
    QTest::newRow("Chinese password") << u"芝麻开门"_s << u"4817263"_s << QString();
    QTest::newRow("quote and backslash") << u"a\"b\\c"_s << u"4817263"_s << QString();
}

// The configure step runs the same check; here it runs on its own with the given values.
void TestSettings::configure_check() {
    QFETCH(QString, password);
    QFETCH(QString, addend);
    QFETCH(QString, refused);
    QProcess cmake;
    // The arguments go to CMake as a list with no shell between. The -D definitions come before
    // -P, because CMake sets them for the script only in that order.
    cmake.start(QString::fromLocal8Bit(VARNEL_CMAKE_COMMAND),
                {u"-DVARNEL_INITIAL_PASSWORD="_s + password, u"-DVARNEL_DIGEST_ADDEND="_s + addend,
                 u"-P"_s, QString::fromLocal8Bit(VARNEL_SETTINGS_CHECK)});
    QVERIFY(cmake.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(cmake.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(cmake.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cmake.exitCode() == 0, refused.isEmpty());
    if (!refused.isEmpty()) QVERIFY2(errors.contains(refused), qPrintable(errors));
}

void TestSettings::default_line() {
    // The initial password's digest with the guard off, whatever the installation chose.
    const QByteArray line = varnel::access::default_password_line();
    QVERIFY(line.size() == 8 || line.size() == 9);
    QCOMPARE(varnel::access::f_guard_flag(line), "5"_ba);
    QCOMPARE(varnel::access::f_stored_digest(line),
             varnel::access::f_password_digest(varnel::access::initial_password()));
    // Without this, the digest comparison above could also hold for an empty initial password.
    QVERIFY(!varnel::access::initial_password().isEmpty());
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
