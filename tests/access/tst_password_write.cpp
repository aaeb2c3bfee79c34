// A password write either puts the whole new line in place or leaves the old file as it was:
// on a real full disk, and through a device that writes short or fails.
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <optional>

#include "access/file_device.h"
#include "access/password_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/password_folder.h"

using namespace Qt::StringLiterals;
using test_support::file_snapshot;
using varnel::access::f_write_password_line;

namespace {
const QByteArray kOld = "12345578"_ba;
const QByteArray kNew = "987656321"_ba;

// Passes everything to the real disk, but may stop after `keep` bytes or refuse a step, and
// notes what the password file held at each step.
class FaultyDevice final : public varnel::access::FileDevice {
public:
    explicit FaultyDevice(QString path) : path_(std::move(path)) {}

    qint64 write(int descriptor, QByteArrayView bytes) override {
        steps << u"write"_s;
        if (keep < 0) return -1;
        return varnel::access::disk().write(descriptor, bytes.first(qMin(keep, bytes.size())));
    }
    bool sync(int descriptor) override {
        steps << u"sync"_s;
        held_at_sync = file_snapshot(path_);
        return sync_works && varnel::access::disk().sync(descriptor);
    }
    bool sync_folder(const QString& folder) override {
        steps << u"sync folder"_s;
        synced_folder = folder;
        held_at_folder_sync = file_snapshot(path_);
        return varnel::access::disk().sync_folder(folder);
    }

    qsizetype keep = 1000;  // -1: the write fails outright
    bool sync_works = true;
    QStringList steps;
    QByteArray held_at_sync, held_at_folder_sync;
    QString synced_folder;

private:
    QString path_;
};

}  // namespace

class TestPasswordWrite : public QObject {
    Q_OBJECT
private slots:
    void init();
    void full_disk_keeps_the_old_line();
    void device_faults_data();
    void device_faults();
    void folder_synced_after_the_replace();

private:
    QString file_path() const { return folder_->file(); }
    // Everything in the folder besides the password file: a temporary file left behind.
    QStringList leftovers() const {
        QStringList names = QDir(folder_->folder()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(u"data1.txt"_s);
        return names;
    }
    std::optional<test_support::PasswordFolder> folder_;
};

void TestPasswordWrite::init() { folder_.emplace(); }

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

void TestPasswordWrite::device_faults_data() {
    QTest::addColumn<bool>("existed");
    QTest::addColumn<qsizetype>("keep");
    QTest::addColumn<bool>("sync_works");
    QTest::addColumn<bool>("written");
    for (const bool existed : {true, false}) {
        const char* file = existed ? "old file" : "no file";
        QTest::addRow("%s, nothing written", file) << existed << qsizetype(-1) << true << false;
        QTest::addRow("%s, no byte taken", file) << existed << qsizetype(0) << true << false;
        QTest::addRow("%s, CR LF missing", file) << existed << kNew.size() << true << false;
        QTest::addRow("%s, LF missing", file) << existed << kNew.size() + 1 << true << false;
        QTest::addRow("%s, sync refused", file) << existed << qsizetype(1000) << false << false;
        QTest::addRow("%s, all well", file) << existed << qsizetype(1000) << true << true;
    }
}

void TestPasswordWrite::device_faults() {
    QFETCH(bool, existed);
    QFETCH(qsizetype, keep);
    QFETCH(bool, sync_works);
    QFETCH(bool, written);
    if (existed) QVERIFY(f_write_password_line(kOld, file_path()));
    const QByteArray before = file_snapshot(file_path());
    FaultyDevice device(file_path());
    device.keep = keep;
    device.sync_works = sync_works;

    QCOMPARE(f_write_password_line(kNew, file_path(), device), written);
    QCOMPARE(file_snapshot(file_path()), written ? kNew + "\r\n" : before);
    QCOMPARE(leftovers(), QStringList());
}

void TestPasswordWrite::folder_synced_after_the_replace() {
    QVERIFY(f_write_password_line(kOld, file_path()));
    FaultyDevice device(file_path());
    QVERIFY(f_write_password_line(kNew, file_path(), device));
    QCOMPARE(device.steps, (QStringList{u"write"_s, u"sync"_s, u"sync folder"_s}));
    // The bytes are synced while the old file is still in place, the folder once the new one is.
    QCOMPARE(device.held_at_sync, kOld + "\r\n");
    QCOMPARE(device.held_at_folder_sync, kNew + "\r\n");
    QCOMPARE(QDir(device.synced_folder), QDir(folder_->folder()));
}

QTEST_MAIN(TestPasswordWrite)
#include "tst_password_write.moc"
