/*
 * Tests reading and writing the one-line password file on a real folder. Reading must come down to
 * an empty line for whatever cannot be read, and must stop at a limit. Writing must either put the
 * whole new line in place or report false and leave the old state. Where permissions matter,
 * OrdinaryUserFiles lends a root process an ordinary user's file rights, and the last test kills a
 * writing process again and again to show that no half-written line remains.
 */
#include <sys/fsuid.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <memory>
#include <optional>

#include "access/password_file.h"
#include "tests/support/password_folder.h"

using namespace Qt::StringLiterals;
using test_support::file_content;
using test_support::put_file;
using varnel::access::f_read_password_line;
using varnel::access::f_write_password_line;

class TestPasswordFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void read_data();
    void read();
    void read_folder();
    void read_unreadable();
    void read_huge_data();
    void read_huge();
    void write_new_file();
    void write_keeps_permissions();
    void write_failure_data();
    void write_failure();
    void write_read_only_folder();
    void kill_during_rewrite();

private:
    QString file_path() const;
    std::optional<test_support::PasswordFolder> folder_;
};

namespace {
// Permissions of owner, group and others; Qt's "user" bits depend on who asks.
QFile::Permissions mode_of(const QString& path) {
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// Root passes every permission check, so the folder test takes the file-system identity of an
// ordinary user for as long as this lives; for anyone else it changes nothing.
class OrdinaryUserFiles {
public:
    // On Linux, moving the file-system user id away from 0 also drops the capabilities that
    // override file permissions. It applies to the calling thread, so the code under test has to
    // run in the same one.
    OrdinaryUserFiles() {
        if (geteuid() != 0) return;
        setfsgid(kNobody);
        setfsuid(kNobody);
        switched_ = true;
    }
    // Gives root its file rights back when the scope ends, also when a failed check or a skip
    // returns early.
    ~OrdinaryUserFiles() {
        if (!switched_) return;
        setfsuid(0);
        setfsgid(0);
    }
    // Asking for an invalid id changes nothing and returns the one in force.
    bool in_force() const { return geteuid() != 0 || setfsuid(-1) == kNobody; }

private:
    static constexpr uid_t kNobody = 65534;
    // Keeps the destructor from touching the ids of a process that never was root.
    bool switched_ = false;
};
}  // namespace

// A new folder for each row; the old one is destroyed first.
void TestPasswordFile::init() { folder_.emplace(); }

QString TestPasswordFile::file_path() const { return folder_->file(); }

void TestPasswordFile::read_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("missing") << false << QByteArray() << QByteArray();
    QTest::newRow("empty") << true << QByteArray() << QByteArray();
    // The first line holds just blanks, so the result is empty; the line ends after it play no
    // part.
    QTest::newRow("blanks and line ends") << true << "   \r\n  \n\r\n"_ba << QByteArray();
    QTest::newRow("our own line") << true << "123456789\r\n"_ba
                                  << "123456789"_ba;
    QTest::newRow("blanks around") << true << "  12345678   \r\n"_ba
                                   << "12345678"_ba;
    QTest::newRow("LF") << true << "12345678\n99"_ba
                        << "12345678"_ba;
    // A CR ends the line even without a LF: the 99 is not part of it.
    QTest::newRow("lone CR") << true << "12345678\r99\r\n"_ba
                             << "12345678"_ba;
    QTest::newRow("no line end") << true << "123456789"_ba
                                 << "123456789"_ba;
    // Reading does not go on to the first line with content; a blank first line is the answer.
    QTest::newRow("second line ignored") << true << "   \r\n123456789\r\n"_ba << QByteArray();
    QTest::newRow("tab is no blank") << true << "\t1234567\t\r\n"_ba
                                     << "\t1234567\t"_ba;
    // NUL is an ordinary byte and ends nothing. The literal is split so that the digits after \x00
    // do not join the hex escape.
    QTest::newRow("NUL bytes kept") << true
                                    << "12\x00"
                                       "34\x00"
                                       "6789\r\n"_ba
                                    << "12\x00"
                                       "34\x00"
                                       "6789"_ba;
    QTest::newRow("UTF-8 text") << true << "密码 \n"_ba
                                << "密码"_ba;
    // An editor saving "UTF-8 with BOM" puts the mark in front; only there is it skipped.
    const QByteArray mark = "\xEF\xBB\xBF"_ba;
    QTest::newRow("byte-order mark") << true << mark + "123456789\r\n"
                                     << "123456789"_ba;
    QTest::newRow("byte-order mark, blanks") << true << mark + "  12345678 \r\n"
                                             << "12345678"_ba;
    QTest::newRow("byte-order mark alone") << true << mark + "\r\n" << QByteArray();
    // Behind a blank the mark is no longer at the start of the file, so it stays in the line once
    // the blank is trimmed.
    QTest::newRow("byte-order mark after a blank") << true << " " + mark + "123\r\n"
                                                   << mark + "123";
    // One mark is skipped, not a run of them.
    QTest::newRow("two byte-order marks") << true << mark + mark + "1\r\n" << mark + "1";
    // FF FE is not the UTF-8 mark, so both bytes stay and nothing is decoded.
    QTest::newRow("UTF-16 mark kept") << true << "\xFF\xFE\x31\x32\r\n"_ba
                                      << "\xFF\xFE\x31\x32"_ba;
}

void TestPasswordFile::read() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, line);
    if (exists) put_file(file_path(), content);
    // A missing file and an empty one give the same result; the caller cannot tell them apart.
    QCOMPARE(f_read_password_line(file_path()), line);
}

void TestPasswordFile::read_folder() {
    // A folder takes the name of the file, so the path exists but holds nothing to read.
    QVERIFY(QDir(folder_->folder()).mkdir(u"data1.txt"_s));
    QCOMPARE(f_read_password_line(file_path()), QByteArray());
}

void TestPasswordFile::read_unreadable() {
    put_file(file_path(), "123456789\r\n"_ba);
    // Takes the read right from everyone, the owner included, so the test also works without root.
    QVERIFY(QFile::setPermissions(file_path(), QFile::WriteOwner));
    // The folder must let the ordinary user in, or the file would just look missing.
    QVERIFY(QFile::setPermissions(folder_->folder(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ExeOther));
    const OrdinaryUserFiles ordinary;
    if (!ordinary.in_force()) QSKIP("running as root without the right to act as an ordinary user");
    // Shows that the file is visible to this user, so the empty line below comes from the refused
    // read.
    QVERIFY(QFileInfo::exists(file_path()));
    QCOMPARE(f_read_password_line(file_path()), QByteArray());
}

// The line is compared by its start and its size, because the second row's result is mostly NUL
// filler.
void TestPasswordFile::read_huge_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qsizetype>("line_size");
    QTest::newRow("line then a gigabyte") << "12345678\r\n"_ba
                                          << "12345678"_ba << qsizetype(8);
    // No line end before the limit: the first bytes stand for the line, so byte 6 still counts.
    QTest::newRow("no line end at all") << "123456789"_ba
                                        << "123456789"_ba << varnel::access::kReadLimit;
}

void TestPasswordFile::read_huge() {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, line);
    QFETCH(qsizetype, line_size);
    put_file(file_path(), start);
    {
        // Sparse: a gigabyte of NUL bytes that takes no disk space.
        QFile file(file_path());
        // Growing keeps the start bytes and fills the rest with zeros.
        QVERIFY(file.resize(qint64(1) << 30));
    }
    const QByteArray read = f_read_password_line(file_path());
    QCOMPARE(read.size(), line_size);
    QVERIFY(read.startsWith(line));
    // Byte 6 of either start is 6, so the guard still reads as on in a file this large.
    QCOMPARE(varnel::access::f_guard_flag(read), line.mid(5, 1));
}

void TestPasswordFile::write_new_file() {
    QVERIFY(f_write_password_line("123456789"_ba, file_path()));
    QCOMPARE(file_content(file_path()), "123456789\r\n"_ba);
    // A new file is open to its owner alone, for reading and writing.
    QCOMPARE(mode_of(file_path()), QFile::ReadOwner | QFile::WriteOwner);
    // The folder holds the target and no other visible file, so a working file, if one was used,
    // is gone.
    QCOMPARE(QDir(folder_->folder()).entryList(QDir::Files), QStringList{u"data1.txt"_s});
}

void TestPasswordFile::write_keeps_permissions() {
    put_file(file_path(), "12345678\r\n"_ba);
    // Wider than what a new file gets, so a replacement that forgot the old permissions would be
    // noticed.
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(file_path(), shared));
    QVERIFY(f_write_password_line("87654321"_ba, file_path()));
    QCOMPARE(file_content(file_path()), "87654321\r\n"_ba);
    QCOMPARE(mode_of(file_path()), shared);
}

// The text is a key that write_failure() compares to build the situation; a new row needs a branch
// there, or it lands in the final else.
void TestPasswordFile::write_failure_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("read-only file") << u"read-only file"_s;
    QTest::newRow("path is a folder") << u"folder"_s;
    QTest::newRow("folder missing") << u"no folder"_s;
    QTest::newRow("folder is a file") << u"file as folder"_s;
}

void TestPasswordFile::write_failure() {
    QFETCH(QString, situation);
    QString path = file_path();
    if (situation == u"read-only file"_s) {
        put_file(path, "12345678\r\n"_ba);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    } else if (situation == u"folder"_s) {
        QVERIFY(QDir(folder_->folder()).mkdir(u"data1.txt"_s));
    } else if (situation == u"no folder"_s) {
        // The parent folder does not exist, and the write is expected to fail, not to create it.
        path = folder_->path(u"gone/data1.txt"_s);
    } else {
        // A plain file stands where the path needs a folder.
        put_file(folder_->path(u"plain"_s), "12345678\r\n"_ba);
        path = folder_->path(u"plain/data1.txt"_s);
    }
    QVERIFY(!f_write_password_line("87654321"_ba, path));
    // The failed write must leave the old line untouched.
    if (situation == u"read-only file"_s) QCOMPARE(file_content(path), "12345678\r\n"_ba);
    if (situation == u"folder"_s) QVERIFY(QFileInfo(path).isDir());
    if (situation == u"file as folder"_s) {
        QCOMPARE(file_content(folder_->path(u"plain"_s)), "12345678\r\n"_ba);
    }
    // No temporary file is left behind either.
    QCOMPARE(QDir(folder_->folder()).entryList(QDir::Files | QDir::Hidden).size(),
             situation == u"read-only file"_s || situation == u"file as folder"_s ? 1 : 0);
}

void TestPasswordFile::write_read_only_folder() {
    const QString path = file_path();
    put_file(path, "12345678\r\n"_ba);
    const auto read_only = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                           QFile::ReadOther | QFile::ExeOther;
    // Without the write right on the folder, no file can be created, renamed or replaced in it.
    QVERIFY(QFile::setPermissions(folder_->folder(), read_only));
    // Lives outside the block, so the result can be checked after the identity and the folder's
    // permissions are restored.
    bool written = false;
    {
        const OrdinaryUserFiles ordinary;
        if (!ordinary.in_force()) {
            // QSKIP returns at once, so the write right comes back first; otherwise the folder
            // would be left read-only.
            QFile::setPermissions(folder_->folder(), read_only | QFile::WriteOwner);
            QSKIP(
                "running as root without the right to act as an ordinary user, and root "
                "writes into any folder");
        }
        written = f_write_password_line("87654321"_ba, path);
    }
    // Stands before the checks, since a failing QVERIFY returns and would leave the folder
    // read-only.
    QVERIFY(QFile::setPermissions(folder_->folder(), read_only | QFile::WriteOwner));
    QVERIFY(!written);
    QCOMPARE(file_content(path), "12345678\r\n"_ba);
}

void TestPasswordFile::kill_during_rewrite() {
    // The lines differ in length and in their first byte, so a cut line or a mix of the two equals
    // neither.
    const QByteArray lines[] = {"12345678"_ba, "987654321"_ba};
    const QString path = file_path();
    QVERIFY(f_write_password_line(lines[0], path));
    // The random waits add up to at most 300 * 1999 microseconds, about 0.6 s; starting the
    // processes comes on top.
    for (int round = 0; round < 300; ++round) {
        QProcess child;
        child.start(QString::fromLocal8Bit(VARNEL_REWRITER),
                    {path, QString::fromLatin1(lines[0]), QString::fromLatin1(lines[1])});
        // The child reports after its first successful write, so the kill cannot come before the
        // loop is running.
        QVERIFY2(child.waitForReadyRead(10000), qPrintable(child.errorString()));
        // Random moments, so the kill falls into every step of a write over the rounds.
        QThread::usleep(QRandomGenerator::global()->bounded(2000));
        child.kill();
        // Waits until the process is gone, so no write can still change the file while it is read.
        QVERIFY(child.waitForFinished(10000));
        // A crash exit means the kill ended it. A normal exit would mean that a write had failed
        // and the child returned 1.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QByteArray content = file_content(path);
        // Either line may be the last one finished, but it must be complete with its CR LF. On
        // failure the message shows the bytes in hex, since a damaged line may not be printable.
        QVERIFY2(content == lines[0] + "\r\n" || content == lines[1] + "\r\n",
                 qPrintable(u"round %1 left %2"_s.arg(round).arg(
                     QString::fromLatin1(content.toHex(' ')))));
    }
}

// Needs the moc output below, as the class is defined in a .cpp.
QTEST_MAIN(TestPasswordFile)
#include "tst_password_file.moc"
