// A password write either puts the whole new line in place or leaves the old file as it was: on
// a real full disk, and through the device it is given. How a replace meets each fault of the
// disk is core's and tested there.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <optional>

#include "access/password_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/password_folder.h"

using namespace Qt::StringLiterals;
using test_support::file_snapshot;
using varnel::access::f_write_password_line;

namespace {
const QByteArray kOld = "12345578"_ba;
const QByteArray kNew = "987656321"_ba;

// Takes the whole line but cannot make it durable, as a failing disk may.
class UnsyncedDisk final : public varnel::access::FileDevice {
public:
    qint64 write(int descriptor, QByteArrayView bytes) override {
        return varnel::access::disk().write(descriptor, bytes);
    }
    bool sync(int) override {
        ++syncs;
        return false;
    }
    bool sync_folder(const QString&) override { return true; }
    int syncs = 0;
};
}  // namespace

class TestPasswordWrite : public QObject {
    Q_OBJECT
private slots:
    void full_disk_keeps_the_old_line();
    void goes_through_its_device_data();
    void goes_through_its_device();
    void killed_writes_leave_nothing_behind();
};

void TestPasswordWrite::full_disk_keeps_the_old_line() {
    const test_support::SmallFileSystem disk;
    if (!disk.mounted()) QSKIP(qPrintable(disk.skip_reason()));
    const QString path = disk.path(u"data1.txt"_s);
    QVERIFY(f_write_password_line(kOld, path));
    QVERIFY(disk.fill());

    QVERIFY(!f_write_password_line(kNew, path));
    QCOMPARE(file_snapshot(path), kOld + "\r\n");
    QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u"data1.txt"_s, u"filler"_s}));
}

void TestPasswordWrite::goes_through_its_device_data() {
    QTest::addColumn<bool>("existed");
    QTest::newRow("old file") << true;
    QTest::newRow("no file") << false;
}

// The settings window's PasswordFile and the free function both take the device they are given.
void TestPasswordWrite::goes_through_its_device() {
    QFETCH(bool, existed);
    const test_support::PasswordFolder folder;
    if (existed) QVERIFY(f_write_password_line(kOld, folder.file()));
    const QByteArray before = file_snapshot(folder.file());
    UnsyncedDisk device;
    QVERIFY(!f_write_password_line(kNew, folder.file(), device));
    QVERIFY(!varnel::access::PasswordFile(folder.file(), device).write_line(kNew));
    QCOMPARE(device.syncs, 2);
    QCOMPARE(file_snapshot(folder.file()), before);
    QCOMPARE(QDir(folder.folder()).entryList(QDir::Files | QDir::Hidden),
             existed ? QStringList{u"data1.txt"_s} : QStringList());
}

// A write killed between the creation of its temporary file and the rename leaves that file;
// the next write of the password file removes it, so they never pile up.
void TestPasswordWrite::killed_writes_leave_nothing_behind() {
    const test_support::PasswordFolder folder;
    QVERIFY(f_write_password_line(kOld, folder.file()));
    for (int round = 0; round < 100; ++round) {
        QProcess child;
        child.start(QString::fromLocal8Bit(VARNEL_REWRITER),
                    {folder.file(), QString::fromLatin1(kOld), QString::fromLatin1(kNew)});
        QVERIFY2(child.waitForReadyRead(10000), qPrintable(child.errorString()));
        QThread::usleep(QRandomGenerator::global()->bounded(2000));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
    }
    QVERIFY(f_write_password_line(kNew, folder.file()));
    QCOMPARE(file_snapshot(folder.file()), kNew + "\r\n");
    QCOMPARE(QDir(folder.folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"data1.txt"_s});
}

QTEST_MAIN(TestPasswordWrite)
#include "tst_password_write.moc"
