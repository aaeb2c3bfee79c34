// A replaced file is either whole and new or old and untouched, on a real disk and through a
// device that writes short or fails; what is not a regular file is never replaced.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "core/file_device.h"
#include "core/replace_file.h"

using namespace Qt::StringLiterals;
using varnel::core::replace_file;

namespace {
const QByteArray kOld = "the old content\n"_ba;
const QByteArray kNew = "the new content, longer than the old one\n"_ba;

QByteArray snapshot(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : "(no file)"_ba;
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

mode_t mode_of(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

// Passes everything to the real disk, but may stop after `keep` bytes or refuse a step, and
// notes what the target held at each step.
class FaultyDevice final : public varnel::core::FileDevice {
public:
    explicit FaultyDevice(QString path) : path_(std::move(path)) {}

    qint64 write(int descriptor, QByteArrayView bytes) override {
        steps << u"write"_s;
        if (keep < 0) return -1;
        return varnel::core::disk().write(descriptor, bytes.first(qMin(keep, bytes.size())));
    }
    bool sync(int descriptor) override {
        steps << u"sync"_s;
        held_at_sync = snapshot(path_);
        return sync_works && varnel::core::disk().sync(descriptor);
    }
    bool sync_folder(const QString& folder) override {
        steps << u"sync folder"_s;
        synced_folder = folder;
        held_at_folder_sync = snapshot(path_);
        return varnel::core::disk().sync_folder(folder);
    }

    qsizetype keep = 1000;  // -1: the write fails outright
    bool sync_works = true;
    QStringList steps;
    QByteArray held_at_sync, held_at_folder_sync;
    QString synced_folder;

private:
    QString path_;
};

// Reads a pipe until its writer closes it, on a thread of its own: opening a pipe for writing
// waits for a reader.
class PipeReader final : public QThread {
public:
    explicit PipeReader(QString path) : path_(std::move(path)) {}
    QByteArray read;

protected:
    void run() override {
        QFile pipe(path_);
        if (pipe.open(QIODevice::ReadOnly)) read = pipe.readAll();
    }

private:
    QString path_;
};
}  // namespace

Q_DECLARE_METATYPE(varnel::core::NewFile)

class TestReplaceFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void device_faults_data();
    void device_faults();
    void folder_synced_after_the_replace();
    void permissions_data();
    void permissions();
    void through_a_symbolic_link();
    void through_a_link_to_nothing_yet();
    void pipe_written_in_place();
    void device_written_in_place_data();
    void device_written_in_place();
    void refused_in_place_data();
    void refused_in_place();
    void stale_temporaries();

private:
    QString path() const { return dir_->filePath(u"八字.txt"_s); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestReplaceFile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestReplaceFile::device_faults_data() {
    QTest::addColumn<bool>("existed");
    QTest::addColumn<qsizetype>("keep");
    QTest::addColumn<bool>("sync_works");
    QTest::addColumn<bool>("written");
    for (const bool existed : {true, false}) {
        const char* file = existed ? "old file" : "no file";
        QTest::addRow("%s, nothing written", file) << existed << qsizetype(-1) << true << false;
        QTest::addRow("%s, no byte taken", file) << existed << qsizetype(0) << true << false;
        QTest::addRow("%s, last byte missing", file) << existed << kNew.size() - 1 << true << false;
        QTest::addRow("%s, sync refused", file) << existed << qsizetype(1000) << false << false;
        QTest::addRow("%s, all well", file) << existed << qsizetype(1000) << true << true;
    }
}

void TestReplaceFile::device_faults() {
    QFETCH(bool, existed);
    QFETCH(qsizetype, keep);
    QFETCH(bool, sync_works);
    QFETCH(bool, written);
    if (existed) put(path(), kOld);
    const QByteArray before = snapshot(path());
    FaultyDevice device(path());
    device.keep = keep;
    device.sync_works = sync_works;

    const QString problem = replace_file(path(), kNew, device);
    QCOMPARE(problem.isEmpty(), written);
    if (!written) QVERIFY2(problem.contains(path()), qPrintable(problem));
    QCOMPARE(snapshot(path()), written ? kNew : before);
    QCOMPARE(entries(dir_->path()),
             written || existed ? QStringList{u"八字.txt"_s} : QStringList());
}

void TestReplaceFile::folder_synced_after_the_replace() {
    put(path(), kOld);
    FaultyDevice device(path());
    QCOMPARE(replace_file(path(), kNew, device), QString());
    QCOMPARE(device.steps, (QStringList{u"write"_s, u"sync"_s, u"sync folder"_s}));
    // The bytes are synced while the old file is still in place, the folder once the new one is.
    QCOMPARE(device.held_at_sync, kOld);
    QCOMPARE(device.held_at_folder_sync, kNew);
    QCOMPARE(QDir(device.synced_folder), QDir(dir_->path()));
}

void TestReplaceFile::permissions_data() {
    QTest::addColumn<int>("existing");  // -1: no file yet
    QTest::addColumn<varnel::core::NewFile>("new_file");
    QTest::addColumn<int>("mode");
    using varnel::core::NewFile;
    QTest::newRow("new, shared: as the umask allows") << -1 << NewFile::Shared << 0640;
    QTest::newRow("new, private") << -1 << NewFile::Private << 0600;
    QTest::newRow("existing keeps its own") << 0604 << NewFile::Private << 0604;
}

void TestReplaceFile::permissions() {
    QFETCH(int, existing);
    QFETCH(varnel::core::NewFile, new_file);
    QFETCH(int, mode);
    if (existing >= 0) {
        put(path(), kOld);
        QCOMPARE(::chmod(QFile::encodeName(path()).constData(), mode_t(existing)), 0);
    }
    const mode_t saved = ::umask(027);
    const QString problem = replace_file(path(), kNew, varnel::core::disk(), new_file);
    ::umask(saved);
    QCOMPARE(problem, QString());
    QCOMPARE(int(mode_of(path()) & 07777), mode);
}

// The file the link points to takes the new bytes; the link stays a link.
void TestReplaceFile::through_a_symbolic_link() {
    const QString real = dir_->filePath(u"real.txt"_s);
    put(real, kOld);
    QVERIFY(QFile::link(real, path()));
    QCOMPARE(replace_file(path(), kNew), QString());
    QVERIFY(QFileInfo(path()).isSymLink());
    QCOMPARE(snapshot(real), kNew);
    QCOMPARE(entries(dir_->path()), (QStringList{u"real.txt"_s, u"八字.txt"_s}));
}

// A link to a file that is not there yet: the file is made where the link points.
void TestReplaceFile::through_a_link_to_nothing_yet() {
    QVERIFY(QDir(dir_->path()).mkdir(u"elsewhere"_s));
    QVERIFY(QFile::link(u"elsewhere/real.txt"_s, path()));
    QCOMPARE(replace_file(path(), kNew), QString());
    QVERIFY(QFileInfo(path()).isSymLink());
    QCOMPARE(snapshot(dir_->filePath(u"elsewhere/real.txt"_s)), kNew);
    QCOMPARE(entries(dir_->filePath(u"elsewhere"_s)), QStringList{u"real.txt"_s});
}

void TestReplaceFile::pipe_written_in_place() {
    QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    PipeReader reader(path());
    reader.start();
    QCOMPARE(replace_file(path(), kNew), QString());
    QVERIFY(reader.wait(10000));
    QCOMPARE(reader.read, kNew);
    QVERIFY(S_ISFIFO(mode_of(path())));
    QCOMPARE(entries(dir_->path()), QStringList{u"八字.txt"_s});
}

void TestReplaceFile::device_written_in_place_data() {
    QTest::addColumn<unsigned>("minor");  // of the memory devices: 3 null, 7 full
    QTest::addColumn<bool>("written");
    QTest::newRow("like /dev/null") << 3u << true;
    QTest::newRow("like /dev/full") << 7u << false;
}

// Root gets a device node of its own in the scratch folder, so that a fault here cannot
// replace the system's; anyone else may try the system's, which they cannot replace.
void TestReplaceFile::device_written_in_place() {
    QFETCH(unsigned, minor);
    QFETCH(bool, written);
    QString node = minor == 3 ? u"/dev/null"_s : u"/dev/full"_s;
    if (::geteuid() == 0) {
        node = dir_->filePath(u"device"_s);
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
            QSKIP("running as root where device nodes cannot be made");
    }
    const QString problem = replace_file(node, kNew);
    QCOMPARE(problem.isEmpty(), written);
    if (!written) {
        const QString no_space =
            QCoreApplication::translate("QIODevice", "No space left on device");
        QVERIFY2(problem.contains(no_space) && problem.contains(node), qPrintable(problem));
    }
    QVERIFY(S_ISCHR(mode_of(node)));
    const QStringList left = ::geteuid() == 0 ? QStringList{u"device"_s} : QStringList();
    QCOMPARE(entries(dir_->path()), left);
}

void TestReplaceFile::refused_in_place_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("folder") << u"folder"_s << u"这是一个文件夹"_s;
    QTest::newRow("socket") << u"socket"_s << u"这不是普通文件"_s;
}

void TestReplaceFile::refused_in_place() {
    QFETCH(QString, kind);
    QFETCH(QString, why);
    if (kind == u"folder"_s) {
        QVERIFY(QDir(dir_->path()).mkdir(u"八字.txt"_s));
        put(dir_->filePath(u"八字.txt/inside"_s), kOld);
    } else {
        QCOMPARE(::mknod(QFile::encodeName(path()).constData(), S_IFSOCK | 0600, 0), 0);
    }
    const mode_t before = mode_of(path());
    const QString problem = replace_file(path(), kNew);
    QCOMPARE(problem, u"无法写入文件 %1（%2）"_s.arg(path(), why));
    QCOMPARE(mode_of(path()), before);
    if (kind == u"folder"_s) QCOMPARE(snapshot(dir_->filePath(u"八字.txt/inside"_s)), kOld);
    QCOMPARE(entries(dir_->path()), QStringList{u"八字.txt"_s});
}

// A write killed half-way leaves its temporary file; the next write of the same target removes
// it, and nothing else: not another target's, not a name that only looks alike, not one a
// running write holds, not one behind a link, not one of another user's.
void TestReplaceFile::stale_temporaries() {
    const QString folder = dir_->path();
    const QString stale = u"八字.txt.varnel-Ab12Cd"_s;
    put(dir_->filePath(stale), kOld);
    put(dir_->filePath(u"八字.txt.varnel-xyZ"_s), kOld);     // too short
    put(dir_->filePath(u"八字.txt.backup"_s), kOld);         // the user's own
    put(dir_->filePath(u"八字.txt.varnel-Ab_2Cd"_s), kOld);  // not letters and digits
    put(dir_->filePath(u"其他.txt.varnel-Ab12Cd"_s), kOld);  // another target's
    put(dir_->filePath(u"held"_s), kOld);
    QVERIFY(QFile::link(dir_->filePath(u"held"_s), dir_->filePath(u"八字.txt.varnel-Link00"_s)));
    QVERIFY(QDir(folder).mkdir(u"八字.txt.varnel-Fold00"_s));
    put(dir_->filePath(u"八字.txt.varnel-Busy00"_s), kOld);
    const int busy =
        ::open(QFile::encodeName(dir_->filePath(u"八字.txt.varnel-Busy00"_s)), O_RDONLY);
    QVERIFY(busy >= 0);
    QCOMPARE(::flock(busy, LOCK_EX), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        put(dir_->filePath(u"八字.txt.varnel-Other0"_s), kOld);
        QCOMPARE(
            ::chown(QFile::encodeName(dir_->filePath(u"八字.txt.varnel-Other0"_s)), 65534, 65534),
            0);
    }
    QStringList expected = entries(folder);
    expected.removeAll(stale);
    expected.append(u"八字.txt"_s);
    expected.sort();

    QCOMPARE(replace_file(path(), kNew), QString());
    ::close(busy);
    QStringList left = entries(folder);
    left.sort();
    QCOMPARE(left, expected);
    QCOMPARE(snapshot(path()), kNew);
}

QTEST_MAIN(TestReplaceFile)
#include "tst_replace_file.moc"
