/*
 * Follows the password guard from the bytes of the file to the decisions made on them. A test puts
 * bytes in place, f_read_password_line reduces them to one line, and the guard functions judge
 * that line: which window opens first, whether a password matches, how a switched line looks.
 * Changed lines go back through f_write_password_line. Rows share no state, since init() sets up
 * the folder anew for each.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <optional>

#include "access/guard.h"
#include "access/password_file.h"
#include "tests/support/password_folder.h"

using namespace Qt::StringLiterals;
using test_support::file_content;
using test_support::put_file;
using namespace varnel::access;

// Makes the enum a metatype, which a data column and QFETCH need to carry it.
Q_DECLARE_METATYPE(varnel::access::FirstWindow)

class TestGuard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startup_data();
    void startup();
    void switch_guard_data();
    void switch_guard();
    void switch_keeps_password();
    void passwords_without_file();
    void passwords_with_file();
    void new_passwords_match_data();
    void new_passwords_match();

private:
    QString file_path() const;
    // Optional, so that init() can replace it. file_path() dereferences it and relies on init()
    // having run.
    std::optional<test_support::PasswordFolder> folder_;
};

namespace {
// What the guard switch of the settings window does to the file.
bool switch_on_file(bool on, const QString& path) {
    // The line is read before the write replaces it. The result reports the write alone: a missing
    // file reads as an empty line and is no failure here.
    return f_write_password_line(switched_line(on, f_read_password_line(path)), path);
}

// A new password also turns the guard on: passwords_with_file() finds flag 6 after this call.
bool write_new_password(const QString& typed, const QString& path) {
    return f_write_password_line(new_password_line(typed), path);
}

// The initial password's line with the given flag at byte 6, put together here.
QByteArray initial_line(char flag) {
    const QByteArray digest = f_password_digest(initial_password());
    // Built without f_stored_line, so a change of the layout there shows up in the tables. The
    // flag follows five digest bytes and mid(5) brings the rest, whether two bytes or three.
    return digest.left(5) + flag + digest.mid(5);
}
}  // namespace

// emplace() destroys the folder of the previous row before it builds the next, so a "missing" row
// finds no leftover file.
void TestGuard::init() { folder_.emplace(); }

QString TestGuard::file_path() const { return folder_->file(); }

void TestGuard::startup_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<FirstWindow>("first");
    QTest::newRow("missing") << false << QByteArray() << FirstWindow::Main;
    QTest::newRow("empty") << true << QByteArray() << FirstWindow::Main;
    QTest::newRow("blanks only") << true << "        \r\n"_ba << FirstWindow::Main;
    // Byte 6 decides, counted from 1: here it is 6, in the "off" row below it is 5.
    QTest::newRow("on, CR LF") << true << "123456789\r\n"_ba << FirstWindow::Login;
    QTest::newRow("on, LF") << true << "12345678\n"_ba << FirstWindow::Login;
    QTest::newRow("off") << true << "123455789\r\n"_ba << FirstWindow::Main;
    // The 6 reaches byte 6 only once the leading blanks are gone.
    QTest::newRow("on after leading blanks") << true << "   123456\r\n"_ba << FirstWindow::Login;
    // Untrimmed, the 6 sits at byte 6 behind three blanks and two digits; trimmed, the line has
    // just three bytes and no flag.
    QTest::newRow("6 at byte 6 before trimming") << true << "   126\r\n"_ba << FirstWindow::Main;
    // Ends in 6, but one byte too early for a flag.
    QTest::newRow("five bytes") << true << "12346\r\n"_ba << FirstWindow::Main;
    // Saved by an editor as "UTF-8 with BOM": the guard stays on.
    QTest::newRow("on behind a byte-order mark") << true << "\xEF\xBB\xBF"_ba + "123456789\r\n"
                                                 << FirstWindow::Login;
    // The bytes around the flag need not be digits: FF, 00, a, b and 01 come first, then the 6.
    QTest::newRow("garbage with 6") << true
                                    << "\xff\x00"
                                       "ab\x01"
                                       "6\xfe\r\n"_ba
                                    << FirstWindow::Login;
    QTest::newRow("garbage without 6")
        << true << "\xff\xfe\xfd\xfc\xfb\xfa"_ba << FirstWindow::Main;
    // The first line has no byte 6, and the 6 in the second must not stand in for it.
    QTest::newRow("second line ignored")
        << true << "12345\r\n123456789\r\n"_ba << FirstWindow::Main;
    QTest::newRow("on, second line off")
        << true << "123456789\r\n123455789\r\n"_ba << FirstWindow::Login;
}

void TestGuard::startup() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(FirstWindow, first);
    if (exists) put_file(file_path(), content);
    const Startup startup = startup_decision(f_read_password_line(file_path()));
    QCOMPARE(startup.first, first);
    // mima is "1" when the login comes first and empty otherwise.
    QCOMPARE(startup.mima, first == FirstWindow::Login ? u"1"_s : QString());
}

void TestGuard::switch_guard_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("after");
    // With nothing stored, switching either way writes the initial password's line, so the file
    // holds a full line afterwards.
    QTest::newRow("no file, on") << false << QByteArray() << true << initial_line('6') + "\r\n";
    QTest::newRow("no file, off") << false << QByteArray() << false << initial_line('5') + "\r\n";
    QTest::newRow("blank file, on") << true << "   \r\n"_ba << true << initial_line('6') + "\r\n";
    // One byte changes: 12345 5 789 becomes 12345 6 789.
    QTest::newRow("on") << true << "123455789\r\n"_ba << true << "123456789\r\n"_ba;
    QTest::newRow("off") << true << "12345678\r\n"_ba << false << "12345578\r\n"_ba;
    QTest::newRow("already on") << true << "12345678\r\n"_ba << true << "12345678\r\n"_ba;
    QTest::newRow("already off") << true << "12345578\r\n"_ba << false << "12345578\r\n"_ba;
    // A flag that is neither 5 nor 6 stays as it is, in both directions.
    QTest::newRow("other flag, on") << true << "12345978\r\n"_ba << true << "12345978\r\n"_ba;
    QTest::newRow("other flag, off") << true << "12345978\r\n"_ba << false << "12345978\r\n"_ba;
    // Four bytes leave no place for a flag; the line is written back unchanged and nothing is
    // padded.
    QTest::newRow("short line") << true << "1234\r\n"_ba << true << "1234\r\n"_ba;
    // Only the stored line goes back: blanks, a LF and later lines are dropped.
    QTest::newRow("blanks and second line")
        << true << "  12345578 \n99\n"_ba << true << "12345678\r\n"_ba;
    // Just byte 6 is replaced, so a search for the first 5, or for all of them, would fail here.
    QTest::newRow("5 elsewhere stays") << true << "55555555\r\n"_ba << true << "55555655\r\n"_ba;
}

void TestGuard::switch_guard() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(bool, on);
    QFETCH(QByteArray, after);
    if (exists) put_file(file_path(), before);
    // The write has to succeed even where the row expects the same bytes as before.
    QVERIFY(switch_on_file(on, file_path()));
    QCOMPARE(file_content(file_path()), after);
}

void TestGuard::switch_keeps_password() {
    const QString path = file_path();
    QVERIFY(write_new_password(u"秘密123"_s, path));
    // Kept to be compared with the line after switching off and on again.
    const QByteArray on_line = f_read_password_line(path);
    QCOMPARE(f_guard_flag(on_line), "6"_ba);
    QVERIFY(switch_on_file(false, path));
    const QByteArray off_line = f_read_password_line(path);
    QCOMPARE(f_guard_flag(off_line), "5"_ba);
    QCOMPARE(f_stored_digest(off_line), f_stored_digest(on_line));
    // The flag plays no part in the match: the password still fits while the guard is off.
    QVERIFY(login_password_matches(u"秘密123"_s, f_read_password_line(path)));
    QVERIFY(switch_on_file(true, path));
    // Off and on again restores the line byte for byte.
    QCOMPARE(f_read_password_line(path), on_line);
    QVERIFY(old_password_matches(u"秘密123"_s, f_read_password_line(path)));
}

void TestGuard::passwords_without_file() {
    const QString path = file_path();
    // An empty file matches nothing at the login, while the initial password is in force for
    // the settings window.
    QVERIFY(!login_password_matches(initial_password(), f_read_password_line(path)));
    QVERIFY(!login_password_matches(QString(), f_read_password_line(path)));
    QVERIFY(old_password_matches(initial_password(), f_read_password_line(path)));
    QVERIFY(
        old_password_matches(u"  "_s + initial_password() + u" "_s, f_read_password_line(path)));
    QVERIFY(!old_password_matches(initial_password() + u"0"_s, f_read_password_line(path)));
    // A file of blanks reads as an empty line, so it counts like a missing one.
    put_file(path, "  \r\n"_ba);
    QVERIFY(old_password_matches(initial_password(), f_read_password_line(path)));
    // With no file, switching on lets the initial password in at the next start.
    QVERIFY(switch_on_file(true, path));
    QCOMPARE(startup_decision(f_read_password_line(path)).first, FirstWindow::Login);
    QVERIFY(login_password_matches(initial_password(), f_read_password_line(path)));
}

void TestGuard::passwords_with_file() {
    const QString path = file_path();
    // The outer blanks are dropped before the digest is made, which is why the bare word matches
    // below.
    QVERIFY(write_new_password(u" abcdef "_s, path));
    QCOMPARE(file_content(path).right(2), "\r\n"_ba);
    QCOMPARE(f_guard_flag(f_read_password_line(path)), "6"_ba);
    QVERIFY(login_password_matches(u"abcdef"_s, f_read_password_line(path)));
    QVERIFY(old_password_matches(u"abcdef"_s, f_read_password_line(path)));
    // Same last five bytes, same digest.
    QVERIFY(login_password_matches(u"xyzbcdef"_s, f_read_password_line(path)));
    // Differs in the very last byte, which does enter the digest.
    QVERIFY(!login_password_matches(u"abcdeg"_s, f_read_password_line(path)));
    // Once a password is stored, the initial one no longer applies.
    QVERIFY(!old_password_matches(initial_password(), f_read_password_line(path)));
    // A flag with no valid digest behind it lets nobody in.
    put_file(path, "xxxxx6yyy\r\n"_ba);
    QVERIFY(!login_password_matches(QString(), f_read_password_line(path)));
    // Typing the stored digest text itself must fail too, since the typed side is turned into a
    // digest first.
    QVERIFY(!login_password_matches(u"xxxxxyyy"_s, f_read_password_line(path)));
    // An unusable digest does not bring the initial password back; that takes an empty line.
    QVERIFY(!old_password_matches(initial_password(), f_read_password_line(path)));
}

// The two entries of a new password agree when they differ in outer blanks alone. Tabs and
// full-width spaces count as characters, as they do in the digest.
void TestGuard::new_passwords_match_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("match");
    QTest::newRow("same") << u"密码123"_s << u"密码123"_s << true;
    QTest::newRow("blanks around one") << u"  abc123 "_s << u"abc123"_s << true;
    QTest::newRow("blank inside") << u"abc 123"_s << u"abc123"_s << false;
    QTest::newRow("tab is not a blank") << u"abc123\t"_s << u"abc123"_s << false;
    QTest::newRow("full-width space is not a blank") << u"abc123\u3000"_s << u"abc123"_s << false;
}

void TestGuard::new_passwords_match() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, match);
    // Qualified, because the test slot of the same name hides the function here.
    QCOMPARE(varnel::access::new_passwords_match(first, second), match);
}

// Needed below: moc's code for a class defined in a .cpp.
QTEST_MAIN(TestGuard)
#include "tst_guard.moc"
