/*
 * Drives the password settings window by mouse and keyboard, then checks the messages, the focus,
 * the shared AppState and the bytes of data1.txt. A change of password runs in a fixed order: cb_1
 * opens the old-password field, leaving that field checks it and enables the two new ones, and
 * cb_4 compares these and writes. The radio buttons take a shorter path and write the guard flag
 * at once, without cb_4. Tests that open the window several times pass the same AppState to each
 * Visit, so they also show what carries over from one opening to the next. Messages go to a
 * recording prompter, except in the one test that opens real boxes.
 */
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "access/guard.h"
#include "access/password_file.h"
#include "tests/support/full_disk.h"
#include "tests/ui/window_test_support.h"
#include "ui/application.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/report_printer.h"
#include "ui/settings_window.h"
#include "ui/units.h"

using namespace Qt::StringLiterals;
using namespace ui_test;

// QtTest pairs each slot ending in _data with the slot of the same name without the ending and
// runs that one once per row. A new test with rows needs both, declared here under matching names.
class TestSettingsWindow : public WorkingFolderFixture {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after every row, not just every test, so a file written
    // by one row is gone for the next and a row that writes none starts without data1.txt.
    void init() { enter_fresh_folder(); }
    void cleanup() { leave_folder(); }

    void controls_as_laid_out();
    void keyboard_order_data();
    void keyboard_order();
    void old_password_check_data();
    void old_password_check();
    void length_check_data();
    void length_check();
    void real_boxes_once_per_attempt_data();
    void real_boxes_once_per_attempt();
    void confirm_data();
    void confirm();
    void confirm_right_after_opening_data();
    void confirm_right_after_opening();
    void guard_switch_keeps_the_password();
    void guard_switch_without_file();
    void failed_writes_data();
    void failed_writes();
    void unchecked_change_is_not_written_data();
    void unchecked_change_is_not_written();
    void interrupted_change_data();
    void interrupted_change();
    void close_writes_nothing_data();
    void close_writes_nothing();
};

namespace {
// These texts are compared character for character with what the window reports, so a change of
// wording in the program must be made here too.
const QString kWrongOld = u"旧密码输入错误，请重新输入！"_s;
const QString kTooShort = u"密码必须大于等6位"_s;
const QString kMismatch = u"两次输入的密码不同，请重新输入！"_s;
const QString kWriteFailed = u"密码修改失败！"_s;
const QString kChanged = u"恭喜，成功修改密码！"_s;
const QString kSwitchFailed = u"修改失败！"_s;
// A bare name, resolved against the working folder that init enters. The window is given
// path(kFile) instead, and both must lead to the same file.
const QString kFile = u"data1.txt"_s;

// A missing file gives the text "(no file)" rather than an empty array, so comparing before and
// after also catches a file that was created or removed.
QByteArray file_bytes() { return test_support::file_snapshot(kFile); }

void write_file(const QByteArray& bytes) { test_support::put_file(kFile, bytes); }

// Goes through the program's own reader, so what login_password_matches is given here is the line
// as the program reads it.
QByteArray stored_line() { return varnel::access::f_read_password_line(kFile); }

// Builds the whole content of a password file. The flag is the single character that tells guard
// on from guard off, and in the finished line it sits at index 5, where several tests look for it.
QByteArray line_for(const QString& password, char flag) {
    using namespace varnel::access;
    return f_stored_line(f_password_digest(password), QByteArray(1, flag)) + "\r\n";
}

// One opening of the settings window, driven by mouse and keyboard.
struct Visit {
    // The tests declare state and prompter ahead of the Visit, so that both outlive the window
    // that uses them.
    Visit(varnel::ui::AppState& state, varnel::ui::Prompter& prompter, const QString& file)
        : window(state, prompter, file) {}

    // The controls are found by object name, so sle(2) looks for "sle_2". findChild returns null
    // for a name the window lacks and the tests use the result directly, so n must be a number
    // that exists: 1 to 3 here, 1, 4 or 5 for cb, 1 or 2 for rb.
    QLineEdit* sle(int n) { return window.findChild<QLineEdit*>(u"sle_%1"_s.arg(n)); }
    QPushButton* cb(int n) { return window.findChild<QPushButton*>(u"cb_%1"_s.arg(n)); }
    QRadioButton* rb(int n) { return window.findChild<QRadioButton*>(u"rb_%1"_s.arg(n)); }
    // settle() follows every click, key and typed text, so that the window's reaction, such as a
    // check run on leaving a field, comes before the test looks at the result.
    void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // The key goes to whatever widget has the focus, as it would for a person. The window must
    // therefore be active first, which is why each test calls show_active before using this or
    // type().
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    void type(const QString& text) {
        type_text(QApplication::focusWidget(), text);
        settle();
    }
    // The change button: the old-password field takes the focus.
    void start_change() { click(cb(1)); }
    // A correct old password and Enter: the new-password fields take over.
    void pass_old(const QString& old = varnel::access::initial_password()) {
        // Ends with the focus on sle_2 if the password was right, which is where enter_new expects
        // it.
        start_change();
        type(old);
        key(Qt::Key_Return);
    }
    // Needs the focus on sle_2. The Tab is a real leave and so runs the length check: with a first
    // entry that is too short the focus would return to sle_2 and the second text would be typed
    // there as well.
    void enter_new(const QString& first, const QString& second) {
        type(first);
        key(Qt::Key_Tab);
        type(second);
    }

    // Held by value, so closing the window just hides it, and the tests can still ask for its
    // result, its visibility and its fields until the Visit ends.
    varnel::ui::SettingsWindow window;
};
}  // namespace

void TestSettingsWindow::controls_as_laid_out() {
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    Visit v(state, prompter, path(kFile));
    QVERIFY(show_active(&v.window));

    QCOMPARE(v.window.objectName(), u"w_pass"_s);
    QCOMPARE(v.window.windowTitle(), u"密码设置"_s);
    // Sizes and positions are given in layout units and converted for this window, so the expected
    // values follow the scale of the screen instead of being fixed pixels.
    QCOMPARE(v.window.size(), ui_test::table_size(&v.window, 2048, 2100));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(v.window.minimumSize(), v.window.maximumSize());
    QCOMPARE(v.sle(2)->geometry(), ui_test::table_rect(&v.window, 768, 676, 599, 100));
    QCOMPARE(v.cb(5)->geometry(), ui_test::table_rect(&v.window, 1129, 988, 421, 108));
    for (const char* frame : {"gb_1", "gb_2"})
        QVERIFY(v.window.findChild<QGroupBox*>(QLatin1StringView(frame))->title().isEmpty());

    QCOMPARE(v.rb(1)->text(), u"关闭密码功能"_s);
    QCOMPARE(v.rb(2)->text(), u"打开密码功能"_s);
    QCOMPARE(v.cb(1)->text(), u"修改密码"_s);
    QCOMPARE(v.cb(4)->text(), u"确   定"_s);
    QCOMPARE(v.cb(5)->text(), u"关   闭"_s);
    auto label = [&](const char* name) {
        return v.window.findChild<QLabel*>(QLatin1StringView(name));
    };
    // Rebuilds the padded captions: four spaces, a character, five spaces, a character, six
    // spaces, a character and the full-width colon. Counting them here is easier than reading runs
    // of spaces in a literal.
    const auto spaced = [](QChar a, QChar b, QChar c) {
        return QString(4, u' ') + a + QString(5, u' ') + b + QString(6, u' ') + c + u'：';
    };
    QCOMPARE(label("st_2")->text(), spaced(u'旧', u'密', u'码'));
    QCOMPARE(label("st_3")->text(), spaced(u'新', u'密', u'码'));
    QCOMPARE(label("st_4")->text(), u"再输一次新密码："_s);
    QCOMPARE(label("st_1")->text(), u"说明：初始密码为"_s + varnel::access::initial_password());
    QCOMPARE(label("st_1")->font().pointSizeF(), ui_test::table_points(&v.window, 10));
    QVERIFY(label("st_1")->wordWrap());
    QCOMPARE(v.cb(4)->font().pointSizeF(), ui_test::table_points(&v.window, 12));
    QCOMPARE(v.cb(4)->font().families().first(), u"Arial"_s);
    for (const char* name : {"st_1", "st_2", "st_3", "st_4"}) QVERIFY(!label(name)->isEnabled());
    QCOMPARE(label("st_2")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    for (int n : {1, 2, 3}) {
        QCOMPARE(v.sle(n)->echoMode(), QLineEdit::Password);
        QCOMPARE(v.sle(n)->maxLength(), 10);
        QVERIFY(!v.sle(n)->isEnabled());
    }
    // Without a file the guard counts as off, so rb_1 is the selected one, and the focus starts on
    // the change button because the fields are still disabled.
    QVERIFY(v.rb(1)->isChecked());
    QCOMPARE(focus_name(), u"cb_1"_s);
}

// Put together, the rows give the full ring: sle_1, cb_1, sle_2, sle_3, cb_4, cb_5 and back to
// sle_1. Disabled fields drop out of it, which leaves cb_1, cb_4 and cb_5 while viewing, and the
// radio buttons do not appear in it.
void TestSettingsWindow::keyboard_order_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("keys");  // T = Tab, S = Shift+Tab
    QTest::addColumn<QStringList>("focus");
    QTest::newRow("viewing: the disabled fields are skipped")
        << u"viewing"_s << u"TTT"_s << QStringList{u"cb_4"_s, u"cb_5"_s, u"cb_1"_s};
    QTest::newRow("viewing, backwards")
        << u"viewing"_s << u"SSS"_s << QStringList{u"cb_5"_s, u"cb_4"_s, u"cb_1"_s};
    // The check of the old password waits while the focus is on the close button, and runs
    // once the focus moves on from there.
    QTest::newRow("old password") << u"old password"_s << u"STSS"_s
                                  << QStringList{u"cb_5"_s, u"sle_1"_s, u"cb_5"_s, u"sle_2"_s};
    QTest::newRow("new password: all six, then the check of sle_1 sends it to sle_2")
        << u"new password"_s << u"STTTTTT"_s
        << QStringList{u"cb_1"_s, u"sle_2"_s, u"sle_3"_s, u"cb_4"_s,
                       u"cb_5"_s, u"sle_1"_s, u"sle_2"_s};
}

void TestSettingsWindow::keyboard_order() {
    QFETCH(QString, state);
    QFETCH(QString, keys);
    QFETCH(QStringList, focus);
    varnel::ui::AppState app;
    ui_test::RecordingPrompter prompter;
    Visit v(app, prompter, path(kFile));
    QVERIFY(show_active(&v.window));
    if (state == u"old password"_s) {
        v.start_change();
        v.type(varnel::access::initial_password());
    } else if (state == u"new password"_s) {
        v.pass_old();
        // Six characters, so that leaving sle_2 on the walk passes the length check. With five the
        // first Shift+Tab would bring a message and send the focus back.
        v.type(u"abcdef"_s);
    }
    QCOMPARE(tab_walk(keys), focus);
    // Walking over fields whose content is right must stay silent, even where the walk sets off a
    // check.
    QCOMPARE(prompter.informed, QStringList());
}

// The column "leave" names the way out of the field. Enter, Tab and a click on confirm must all
// end in the same check, so the verdict may depend only on the file and the typed text.
void TestSettingsWindow::old_password_check_data() {
    QTest::addColumn<QByteArray>("file");  // empty: no file
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<bool>("passes");
    const QString initial = varnel::access::initial_password();
    const QByteArray own = line_for(u"secret9"_s, varnel::access::kGuardOn);
    QTest::newRow("no file, initial password, Enter")
        << QByteArray() << initial << u"enter"_s << true;
    QTest::newRow("no file, initial password, Tab") << QByteArray() << initial << u"tab"_s << true;
    QTest::newRow("no file, wrong, Enter") << QByteArray() << u"wrong1"_s << u"enter"_s << false;
    QTest::newRow("no file, wrong, Tab") << QByteArray() << u"wrong1"_s << u"tab"_s << false;
    QTest::newRow("no file, wrong, click on confirm")
        << QByteArray() << u"wrong1"_s << u"confirm"_s << false;
    // The rules themselves are tested in tests/access; these rows show the window reads the
    // file it was given.
    QTest::newRow("own password on file") << own << u"secret9"_s << u"enter"_s << true;
    QTest::newRow("initial password against own one") << own << initial << u"enter"_s << false;
}

void TestSettingsWindow::old_password_check() {
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(bool, passes);
    if (!file.isEmpty()) write_file(file);
    // Taken before the window opens, so the last comparison covers opening, starting the change
    // and the check together: none of them may touch the file.
    const QByteArray before = file_bytes();
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    Visit v(state, prompter, path(kFile));
    QVERIFY(show_active(&v.window));

    v.start_change();
    QCOMPARE(focus_name(), u"sle_1"_s);
    // "1" marks a change in progress. It is set as soon as the change button is clicked, before
    // any password has been checked.
    QCOMPARE(state.change.gxgmm, u"1"_s);
    v.type(typed);
    if (leave == u"enter"_s)
        v.key(Qt::Key_Return);
    else if (leave == u"tab"_s)
        v.key(Qt::Key_Tab);
    else
        v.click(v.cb(4));

    if (passes) {
        QCOMPARE(prompter.informed, QStringList());
        QVERIFY(v.sle(2)->isEnabled());
        QVERIFY(v.sle(3)->isEnabled());
        QCOMPARE(focus_name(), u"sle_2"_s);
    } else {
        // Comparing with a list of one also rules out a second message. That matters most for the
        // click on confirm, which both leaves the field and presses a button that has a check of
        // its own.
        QCOMPARE(prompter.informed, QStringList{kWrongOld});
        QCOMPARE(focus_name(), u"sle_1"_s);
        // The wrong entry stays in the field, so it can be corrected rather than typed again.
        QCOMPARE(v.sle(1)->text(), typed);
        QVERIFY(!v.sle(2)->isEnabled());
        QVERIFY(v.window.isVisible());
    }
    QCOMPARE(file_bytes(), before);
}

// The rows stand on both sides of the limit: 12345 is refused and 123456 passes.
void TestSettingsWindow::length_check_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<bool>("passes");
    QTest::newRow("five characters") << u"12345"_s << u"tab"_s << false;
    QTest::newRow("six characters") << u"123456"_s << u"tab"_s << true;
    QTest::newRow("five characters, leaving for confirm") << u"12345"_s << u"confirm"_s << false;
}

void TestSettingsWindow::length_check() {
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(bool, passes);
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    Visit v(state, prompter, path(kFile));
    QVERIFY(show_active(&v.window));
    v.pass_old();
    v.type(typed);
    if (leave == u"tab"_s)
        v.key(Qt::Key_Tab);
    else
        v.click(v.cb(4));

    if (passes) {
        QCOMPARE(prompter.informed, QStringList());
        QCOMPARE(focus_name(), u"sle_3"_s);
    } else {
        // The click on confirm counts as leaving sle_2, so the length message appears and the
        // confirm itself goes no further: no mismatch message for the empty sle_3, and no file.
        QCOMPARE(prompter.informed, QStringList{kTooShort});
        QCOMPARE(focus_name(), u"sle_2"_s);
        QCOMPARE(v.sle(2)->text(), typed);
        QVERIFY(v.window.isVisible());
        QCOMPARE(file_bytes(), QByteArray("(no file)"));
    }
}

void TestSettingsWindow::real_boxes_once_per_attempt_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");  // empty: the window has closed
    QTest::newRow("wrong old password, Enter") << u"wrong old enter"_s << kWrongOld << u"sle_1"_s;
    QTest::newRow("wrong old password, Tab") << u"wrong old tab"_s << kWrongOld << u"sle_1"_s;
    QTest::newRow("too short") << u"too short"_s << kTooShort << u"sle_2"_s;
    QTest::newRow("different entries") << u"mismatch"_s << kMismatch << u"sle_2"_s;
    QTest::newRow("password not written") << u"write failed"_s << kWriteFailed << u"cb_4"_s;
    QTest::newRow("password written") << u"changed"_s << kChanged << QString();
    // The focus is expected on cb_1, where it was when the window opened, so clicking a radio
    // button must not take it.
    QTest::newRow("guard switch not written") << u"switch failed"_s << kSwitchFailed << u"cb_1"_s;
}

void TestSettingsWindow::real_boxes_once_per_attempt() {
    QFETCH(QString, scenario);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    // A folder with the file's name makes the write fail, for "write failed" and "switch failed"
    // alike. It has to exist before the input that tries to write.
    if (scenario.endsWith(u"failed"_s)) QVERIFY(QDir().mkdir(kFile));
    varnel::ui::AppState state;
    varnel::ui::MessageBoxPrompter prompter;
    Visit v(state, prompter, path(kFile));
    QVERIFY(show_active(&v.window));
    // Must exist before the first input, since a real box waits for an answer and the test
    // function could not give one while the box is open.
    BoxAnswerer answerer;

    if (scenario.startsWith(u"wrong old"_s)) {
        v.start_change();
        v.type(u"wrong1"_s);
        v.key(scenario.endsWith(u"enter"_s) ? Qt::Key_Return : Qt::Key_Tab);
    } else if (scenario == u"too short"_s) {
        v.pass_old();
        v.type(u"12345"_s);
        v.key(Qt::Key_Tab);
    } else if (scenario == u"switch failed"_s) {
        v.click(v.rb(2));
    } else {
        v.pass_old();
        // The two entries differ in the last letter alone for the mismatch. The other scenarios
        // that get here enter the same text twice and part ways at the write.
        v.enter_new(u"abcdef"_s, scenario == u"mismatch"_s ? u"abcdeg"_s : u"abcdef"_s);
        v.click(v.cb(4));
    }
    // Time enough for a second box, should the box's own focus change count as a leave.
    QTest::qWait(100);

    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].title, u"提示"_s);
    QCOMPARE(answerer.seen[0].text, text);
    QCOMPARE(answerer.seen[0].buttons, QList{QMessageBox::Ok});
    if (focus.isEmpty()) {
        QVERIFY(!v.window.isVisible());
    } else {
        // The window system hands the focus back to the window once the box has gone; where
        // it lands is the window's focus widget.
        QVERIFY(v.window.isVisible());
        QCOMPARE(v.window.focusWidget()->objectName(), focus);
    }
}

void TestSettingsWindow::confirm_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("written");
    QTest::newRow("different entries") << u"abcdef"_s << u"abcdeg"_s << false;
    QTest::newRow("same") << u"abcdef"_s << u"abcdef"_s << true;
    // Four characters, yet they are expected to pass the check that refuses 12345, so the minimum
    // of six cannot be a plain count of characters.
    QTest::newRow("Chinese") << u"新密码好"_s << u"新密码好"_s << true;
}

void TestSettingsWindow::confirm() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, written);
    // Starts with the guard off, so that the flag found after the change shows what the change
    // itself did to it.
    write_file(line_for(u"oldpass1"_s, varnel::access::kGuardOff));
    const QByteArray before = file_bytes();
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    {
        Visit v(state, prompter, path(kFile));
        QVERIFY(show_active(&v.window));
        v.pass_old(u"oldpass1"_s);
        v.enter_new(first, second);
        v.click(v.cb(4));
        // A mismatch ends the test here: the old file stands, mima is still empty and the focus is
        // back on the first of the two entries, ready for both to be typed again.
        if (!written) {
            QCOMPARE(prompter.informed, QStringList{kMismatch});
            QCOMPARE(file_bytes(), before);
            QVERIFY(v.window.isVisible());
            QCOMPARE(focus_name(), u"sle_2"_s);
            QVERIFY(state.mima.isEmpty());
            return;
        }
        QCOMPARE(prompter.informed, QStringList{kChanged});
        QVERIFY(!v.window.isVisible());
        // The window has closed itself with Accepted, which tells a completed change from one that
        // was just closed.
        QCOMPARE(v.window.result(), int(QDialog::Accepted));
        QCOMPARE(state.mima, u"1"_s);
    }
    const QByteArray bytes = file_bytes();
    QVERIFY(bytes.endsWith("\r\n"));
    const QByteArray line = bytes.chopped(2);
    // The line may come out in two lengths, but the flag stays at index 5. It is '6' although the
    // file began with kGuardOff, so setting a password also turns the guard on.
    QVERIFY2(line.size() == 8 || line.size() == 9, bytes.constData());
    QCOMPARE(line.at(5), '6');

    // The next start: the login window first, and it takes the new password.
    ui_test::RecordingPrompter next_prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::Application app(next_prompter, printer, path(kFile));
    app.start();
    // With the guard on, start() leaves the main window unmade. It exists only after the login
    // below, which makes the pair of checks a test of the stored line from writing to use.
    QVERIFY(app.main_window() == nullptr);
    varnel::ui::LoginWindow* login = app.login_window();
    QVERIFY(login);
    QVERIFY(show_active(login));
    type_text(login->findChild<QLineEdit*>(u"sle_1"_s), second);
    QTest::mouseClick(login->findChild<QPushButton*>(u"cb_1"_s), Qt::LeftButton);
    settle();
    QCOMPARE(next_prompter.informed, QStringList());
    QVERIFY(app.main_window());
}

// Confirm with no change under way has nothing to write and simply closes the window. The later
// rows leave an unfinished change behind in the same state, to show that it does not count in the
// next opening.
void TestSettingsWindow::confirm_right_after_opening_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("closed_by");
    const QByteArray own = line_for(u"secret9"_s, varnel::access::kGuardOn);
    QTest::newRow("first visit, no file") << QByteArray() << QString() << QString();
    QTest::newRow("first visit, own password") << own << QString() << QString();
    QTest::newRow("change started in an earlier visit")
        << QByteArray() << u"change"_s << u"close button"_s;
    QTest::newRow("new password typed in an earlier visit, closed by the close box")
        << own << u"new password"_s << u"close box"_s;
}

void TestSettingsWindow::confirm_right_after_opening() {
    QFETCH(QByteArray, file);
    QFETCH(QString, earlier);
    QFETCH(QString, closed_by);
    if (!file.isEmpty()) write_file(file);
    const QByteArray before = file_bytes();
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    // The earlier visit has a scope of its own, so its window is destroyed before the second one
    // opens, while state lives on and could carry the unfinished change over.
    if (!earlier.isEmpty()) {
        Visit v(state, prompter, path(kFile));
        QVERIFY(show_active(&v.window));
        if (earlier == u"change"_s) {
            v.start_change();
        } else {
            v.pass_old(file.isEmpty() ? varnel::access::initial_password() : u"secret9"_s);
            v.enter_new(u"abcdef"_s, u"abcdef"_s);
        }
        // The change is still marked as in progress when the first window closes. The "0" expected
        // after reopening therefore has to come from closing the window or from opening the next
        // one.
        QCOMPARE(state.change.gxgmm, u"1"_s);
        if (closed_by == u"close box"_s)
            press_close_box(&v.window);
        else
            v.click(v.cb(5));
        QVERIFY(!v.window.isVisible());
    }
    Visit v(state, prompter, path(kFile));
    QVERIFY(show_active(&v.window));
    QCOMPARE(state.change.gxgmm, u"0"_s);
    v.click(v.cb(4));
    QVERIFY(!v.window.isVisible());
    QCOMPARE(prompter.informed, QStringList());
    QCOMPARE(file_bytes(), before);
}

void TestSettingsWindow::guard_switch_keeps_the_password() {
    write_file(line_for(u"abc123"_s, varnel::access::kGuardOn));
    const QByteArray on = file_bytes();
    // The expected content is the same line with one byte replaced, so the comparison fails if
    // switching the guard alters any part of the stored password.
    QByteArray off = on;
    off[5] = '5';
    varnel::ui::AppState state;
    state.mima = u"1"_s;  // as a start with the guard on leaves it
    ui_test::RecordingPrompter prompter;
    Visit v(state, prompter, path(kFile));
    QVERIFY(show_active(&v.window));
    QVERIFY(v.rb(2)->isChecked());

    v.click(v.rb(1));
    QCOMPARE(file_bytes(), off);
    QCOMPARE(state.mima, u"0"_s);
    v.click(v.rb(1));  // already selected: written back unchanged
    QCOMPARE(file_bytes(), off);
    v.click(v.rb(2));
    // Switching on again must give back the very first bytes: off and on together lose nothing.
    QCOMPARE(file_bytes(), on);
    QCOMPARE(state.mima, u"1"_s);
    QVERIFY(v.window.isVisible());
    QCOMPARE(prompter.informed, QStringList());
    QVERIFY(varnel::access::login_password_matches(u"abc123"_s, stored_line()));
}

void TestSettingsWindow::guard_switch_without_file() {
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    {
        Visit v(state, prompter, path(kFile));
        QVERIFY(show_active(&v.window));
        QVERIFY(v.rb(1)->isChecked());
        // With no file to change, the switch has to create one, and the password it stores is the
        // initial one.
        v.click(v.rb(2));
        v.click(v.cb(5));
    }
    const QByteArray bytes = file_bytes();
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.at(5), '6');
    QCOMPARE(state.mima, u"1"_s);
    // The initial password is the one now guarding the program.
    QVERIFY(
        varnel::access::login_password_matches(varnel::access::initial_password(), stored_line()));
    {
        Visit v(state, prompter, path(kFile));
        QVERIFY(show_active(&v.window));
        // A new window shows the guard as on, so the choice has come back from an earlier visit
        // and not from the radio button clicked before.
        QVERIFY(v.rb(2)->isChecked());
        v.click(v.rb(1));
        v.click(v.cb(5));
    }
    QCOMPARE(file_bytes().at(5), '5');
    QCOMPARE(state.mima, u"0"_s);
    Visit v(state, prompter, path(kFile));
    QVERIFY(show_active(&v.window));
    QVERIFY(v.rb(1)->isChecked());
    QCOMPARE(prompter.informed, QStringList());
}

// Three ways for a write to fail: there is no file to open under that name, access is denied, or
// there is no room. The window must treat them alike.
void TestSettingsWindow::failed_writes_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("the file's name taken by a folder") << u"folder"_s;
    QTest::newRow("read-only file in a read-only folder") << u"read-only"_s;
    QTest::newRow("full disk") << u"full disk"_s;
}

void TestSettingsWindow::failed_writes() {
    QFETCH(QString, situation);
    const QByteArray initial_line =
        line_for(varnel::access::initial_password(), varnel::access::kGuardOff);
    // Filled only for the full disk. It is declared before the Visit and so destroyed after it,
    // which keeps the file system there for as long as the window may use it.
    std::optional<test_support::SmallFileSystem> disk;
    QString file = path(kFile);
    if (situation == u"read-only"_s) {
        if (::geteuid() == 0) QSKIP("permissions do not stop root");
        write_file(initial_line);
        // Both permissions are needed: the file's stops writing in place, and the folder's stops a
        // new file being put in its stead.
        QVERIFY(QFile::setPermissions(kFile, QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(u"."_s, QFile::ReadOwner | QFile::ExeOwner));
    } else if (situation == u"folder"_s) {
        QVERIFY(QDir().mkdir(kFile));
    } else {
        disk.emplace();
        if (!disk->mounted()) QSKIP(qPrintable(disk->skip_reason()));
        file = disk->path(kFile);
        // The password file is written while there is still room, and the disk filled afterwards.
        // In the other order this write would itself fail.
        QVERIFY(varnel::access::f_write_password_line(initial_line.chopped(2), file));
        QVERIFY(disk->fill());
    }
    // Reads through file rather than kFile, because in the full-disk case the file lies outside
    // the working folder.
    const auto bytes = [&] { return test_support::file_snapshot(file); };
    const QByteArray before = bytes();
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    Visit v(state, prompter, file);
    QVERIFY(show_active(&v.window));

    v.click(v.rb(2));
    QCOMPARE(prompter.informed, QStringList{kSwitchFailed});
    // A switch that was not written must not reach mima either, or the program would go by a guard
    // the file does not have.
    QVERIFY(state.mima.isEmpty());
    QVERIFY(v.rb(2)->isChecked());
    QCOMPARE(bytes(), before);

    // The initial password is accepted in all three situations, also where a folder stands in for
    // the file, so the test gets as far as the second write.
    v.pass_old();
    v.enter_new(u"abcdef"_s, u"abcdef"_s);
    v.click(v.cb(4));
    // The prompter keeps its earlier messages, so the list holds the failed switch first and the
    // failed change after it.
    QCOMPARE(prompter.informed, (QStringList{kSwitchFailed, kWriteFailed}));
    QVERIFY(v.window.isVisible());
    // Both entries and the change in progress are kept, so confirm could be clicked again once the
    // cause is gone.
    QCOMPARE(v.sle(2)->text(), u"abcdef"_s);
    QCOMPARE(v.sle(3)->text(), u"abcdef"_s);
    QVERIFY(v.sle(3)->isEnabled());
    QCOMPARE(state.change.gxgmm, u"1"_s);
    QVERIFY(state.mima.isEmpty());
    QCOMPARE(bytes(), before);
}

void TestSettingsWindow::unchecked_change_is_not_written_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("typed");
    QTest::newRow("switched on, nothing typed") << true << QString();
    QTest::newRow("switched off, nothing typed") << false << QString();
    QTest::newRow("switched on, wrong old password typed") << true << u"wrong1"_s;
}

// Logged in: 设置密码, 修改密码, a radio button, 确定. No password was checked, so none is written.
void TestSettingsWindow::unchecked_change_is_not_written() {
    QFETCH(bool, on);
    QFETCH(QString, typed);
    write_file(line_for(u"secret9"_s, varnel::access::kGuardOn));
    varnel::ui::AppState state;
    state.mima = u"1"_s;
    ui_test::RecordingPrompter prompter;
    Visit v(state, prompter, path(kFile));
    QVERIFY(show_active(&v.window));
    v.start_change();
    v.type(typed);
    // The click takes the focus off sle_1, but going to a radio button does not run the check of
    // the old password, so no message is expected yet, even with wrong1 typed.
    v.click(v.rb(on ? 2 : 1));
    QCOMPARE(prompter.informed, QStringList());
    // Taken after the radio button, which may itself have rewritten the flag. Taken earlier, it
    // would blame confirm for that write in the row that switches off.
    const QByteArray before = file_bytes();

    v.click(v.cb(4));
    // Confirm now runs the check that was passed over. An old password left empty is refused with
    // the same message as a wrong one.
    QCOMPARE(prompter.informed, QStringList{kWrongOld});
    QCOMPARE(file_bytes(), before);
    QVERIFY(v.window.isVisible());
    QVERIFY(v.sle(1)->isEnabled());
    QVERIFY(!v.sle(2)->isEnabled());
    QCOMPARE(focus_name(), u"sle_1"_s);
    // The guard follows the radio button although the change was refused, since the two are
    // written separately.
    QCOMPARE(state.mima, on ? u"1"_s : u"0"_s);
    // The password set before still guards the program, and a short one does not.
    QVERIFY(varnel::access::login_password_matches(u"secret9"_s, stored_line()));
    QVERIFY(!varnel::access::login_password_matches(u"x"_s, stored_line()));
}

// The row with an empty "then" stops after the checks common to all rows: the guard switch
// disables the fields but keeps their text and the change in progress.
void TestSettingsWindow::interrupted_change_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("then");
    QTest::newRow("new password, then confirm") << u"new password"_s << u"confirm"_s;
    QTest::newRow("new password, then the change button") << u"new password"_s << u"change"_s;
    QTest::newRow("wrong old password typed") << u"wrong old"_s << QString();
}

void TestSettingsWindow::interrupted_change() {
    QFETCH(QString, from);
    QFETCH(QString, then);
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    Visit v(state, prompter, path(kFile));
    QVERIFY(show_active(&v.window));
    const QString old = from == u"wrong old"_s ? u"wrong1"_s : varnel::access::initial_password();
    if (from == u"wrong old"_s) {
        v.start_change();
        v.type(old);
    } else {
        v.pass_old();
        v.enter_new(u"abcdef"_s, u"abcdef"_s);
    }

    v.click(v.rb(2));
    QCOMPARE(prompter.informed, QStringList());
    for (int n : {1, 2, 3}) QVERIFY(!v.sle(n)->isEnabled());
    QCOMPARE(v.sle(1)->text(), old);
    QCOMPARE(state.change.gxgmm, u"1"_s);
    QCOMPARE(state.mima, u"1"_s);

    // The old password had passed before the interruption, so confirm may still write the new one,
    // although its fields are now disabled.
    if (then == u"confirm"_s) {
        v.click(v.cb(4));
        QCOMPARE(prompter.informed, QStringList{kChanged});
        QVERIFY(!v.window.isVisible());
        QVERIFY(varnel::access::login_password_matches(u"abcdef"_s, stored_line()));
    } else if (then == u"change"_s) {
        // Starting again goes back to the old password, and the new fields stay closed until it
        // passes once more. The text is still in sle_1, so Enter alone is enough, and abcdef is
        // still waiting in sle_2.
        v.start_change();
        QCOMPARE(focus_name(), u"sle_1"_s);
        QVERIFY(!v.sle(2)->isEnabled());
        v.key(Qt::Key_Return);
        QCOMPARE(focus_name(), u"sle_2"_s);
        QCOMPARE(v.sle(2)->text(), u"abcdef"_s);
        QCOMPARE(prompter.informed, QStringList());
    }
}

void TestSettingsWindow::close_writes_nothing_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("way");
    // Four states by two ways give eight rows, with names such as "viewing, close box". The
    // keyboard row comes on top, for the one state where the focus starts next to the close
    // button.
    for (const QString& state : {u"viewing"_s, u"old password, wrong one typed"_s,
                                 u"new password, too short typed"_s, u"interrupted"_s})
        for (const QString& way : {u"close button"_s, u"close box"_s})
            QTest::addRow("%s, %s", qPrintable(state), qPrintable(way)) << state << way;
    QTest::newRow("old password, wrong one typed, keyboard to the close button")
        << u"old password, wrong one typed"_s << u"keyboard"_s;
}

void TestSettingsWindow::close_writes_nothing() {
    QFETCH(QString, state);
    QFETCH(QString, way);
    varnel::ui::AppState app;
    ui_test::RecordingPrompter prompter;
    Visit v(app, prompter, path(kFile));
    QVERIFY(show_active(&v.window));
    if (state.startsWith(u"old"_s)) {
        v.start_change();
        v.type(u"wrong1"_s);
    } else if (state.startsWith(u"new"_s)) {
        v.pass_old();
        v.type(u"123"_s);
    } else if (state == u"interrupted"_s) {
        v.pass_old();
        // This click writes the guard flag and sets mima, so the values to compare with are taken
        // after the setup, not at the start of the test.
        v.click(v.rb(2));
    }
    const QByteArray before = file_bytes();
    const QString mima = app.mima;

    if (way == u"close button"_s) {
        v.click(v.cb(5));
    } else if (way == u"close box"_s) {
        press_close_box(&v.window);
    } else {
        // The close button comes right before sle_1.
        v.key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focus_name(), u"cb_5"_s);
        v.key(Qt::Key_Space);
    }
    // Gives a late check time to report. Closing takes the focus from a field that may hold a
    // wrong or short password, and that must not bring up a message.
    QTest::qWait(20);
    QVERIFY(!v.window.isVisible());
    QCOMPARE(prompter.informed, QStringList());
    QCOMPARE(file_bytes(), before);
    QCOMPARE(app.mima, mima);
}

// Supplies main with a QApplication and runs the slots. The class has Q_OBJECT inside a .cpp file,
// so the include of the generated .moc after it is needed for the program to link.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
