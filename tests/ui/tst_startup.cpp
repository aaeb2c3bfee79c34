/*
 * Starts the program's windows on password files of different content and checks which window
 * comes up and how the login gives way to the main window. Each test gets its own password folder
 * from init(), and cleanup() closes the windows before that folder goes. Tests that need a login
 * build a GuardedStart, which writes the file, starts the application on it and holds the login
 * window. They then type and press keys as a user would, and read the result from the
 * application's windows and from the recorded messages.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "access/guard.h"
#include "access/password_file.h"
#include "tests/support/password_folder.h"
#include "tests/ui/window_test_support.h"
#include "ui/application.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/units.h"

using namespace Qt::StringLiterals;

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void first_window_data();
    void first_window();
    void login_window_controls();
    void correct_password_data();
    void correct_password();
    void wrong_password_keeps_the_text();
    void file_is_read_at_every_press();
    void closing_the_login_ends_data();
    void closing_the_login_ends();

private:
    // Valid only between init() and cleanup(), while the folder exists.
    QString path() const { return folder_->file(); }
    std::optional<test_support::PasswordFolder> folder_;
};

namespace {
// No window of the program is on screen: Qt ends the program at this point.
bool no_window_left() {
    // Closed windows stay in this list until they are deleted, so visibility is what counts.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return false;
    return true;
}

QLineEdit* field(varnel::ui::LoginWindow* login) {
    return login->findChild<QLineEdit*>(u"sle_1"_s);
}

void type(varnel::ui::LoginWindow* login, const QString& typed) {
    // A failing QVERIFY leaves only this helper: the typing is skipped, but the calling test goes
    // on.
    QVERIFY(ui_test::show_active(login));
    QTest::keyClicks(field(login), typed);
}

void type_and_press_enter(varnel::ui::LoginWindow* login, const QString& typed) {
    type(login, typed);
    // The field has no action of its own to test here; Return reaches cb_1, the dialog's default
    // button.
    QTest::keyClick(field(login), Qt::Key_Return);
}

// Objects given to deleteLater() normally wait for the event loop, which a test does not return to
// in the middle. This deletes them now.
void drop_closed_windows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

const QString kPassword = u"abc123"_s;

// The program started on a password file that asks for kPassword: the login window is up.
// Messages go to `real` when given, else to the recorder.
struct GuardedStart {
    explicit GuardedStart(const QString& path, varnel::ui::Prompter* real = nullptr)
        : guarded(varnel::access::f_write_password_line(
              varnel::access::new_password_line(kPassword), path)),
          app(real ? *real : prompter, printer, path) {
        // The login window exists only after start(), so the pointer is fetched afterwards. Tests
        // check `guarded` and `login` before using either.
        app.start();
        login = app.login_window();
    }

    // The order of these members matters. `guarded` comes first so that the file is written before
    // the application is built on it, and the prompter and printer come before `app`, which is
    // given references to them and is destroyed before them.
    bool guarded;
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::Application app;
    varnel::ui::LoginWindow* login = nullptr;
};
}  // namespace

void TestStartup::init() { folder_.emplace(); }

void TestStartup::cleanup() {
    // A window left over from a failed test would be counted by first_window(), which expects
    // exactly one visible. The folder goes last, when no window is left to read from it.
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    drop_closed_windows();
    folder_.reset();
}

void TestStartup::first_window_data() {
    QTest::addColumn<QByteArray>("file");  // empty: no file at all
    QTest::addColumn<bool>("login");
    // The login is asked for when the sixth byte, counted after leading blanks, is a 6. "12345578"
    // has a 5 there; "  123456789" has its 6 at byte 8, which is the sixth once the two blanks are
    // skipped; "12346" ends before a sixth.
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("guard off") << QByteArray("12345578\r\n") << false;
    QTest::newRow("6 at byte 6") << QByteArray("abcde6\r\n") << true;
    QTest::newRow("6 after blanks") << QByteArray("  123456789\r\n") << true;
    QTest::newRow("short line") << QByteArray("12346\r\n") << false;
    // The length 7 is given because the data holds zero bytes, where a plain literal would be cut.
    // The literal is split before the 6, since otherwise \x02 would take it in as a further hex
    // digit.
    QTest::newRow("binary") << QByteArray(
                                   "\xff\x00\xfe\x01\x02"
                                   "6\x00",
                                   7)
                            << true;
}

void TestStartup::first_window() {
    QFETCH(QByteArray, file);
    QFETCH(bool, login);
    if (!file.isEmpty()) folder_->put(file);
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::Application app(prompter, printer, path());
    QCOMPARE(QCoreApplication::applicationName(), u"Varnel"_s);
    app.start();
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible();
    // Exactly one window: the login must not come up on top of a main window already shown, nor
    // the reverse.
    QCOMPARE(shown, 1);
    QCOMPARE(app.login_window() != nullptr, login);
    QCOMPARE(app.main_window() != nullptr, !login);
    QWidget* first = login ? static_cast<QWidget*>(app.login_window()) : app.main_window();
    QVERIFY(first->isVisible());
    QCOMPARE(app.state().mima, login ? u"1"_s : QString());
    QVERIFY(prompter.informed.isEmpty());
}

void TestStartup::login_window_controls() {
    ui_test::RecordingPrompter prompter;
    varnel::ui::LoginWindow login(prompter, path());
    QVERIFY(ui_test::show_active(&login));
    QCOMPARE(login.objectName(), u"w_pass1"_s);
    QCOMPARE(login.windowTitle(), u"密码设置"_s);
    QCOMPARE(login.size(), ui_test::table_size(&login, 1541, 764));
    // Equal minimum and maximum make the window's size fixed.
    QCOMPARE(login.minimumSize(), login.maximumSize());
    QCOMPARE(login.findChild<QGroupBox*>(u"gb_1"_s)->title(), u"请输入密码登录系统"_s);
    const QString label = login.findChild<QLabel*>(u"st_2"_s)->text();
    // Only the length and both ends are compared, which leaves the six characters of padding
    // between them open.
    QCOMPARE(label.size(), 10);
    QCOMPARE(label.first(2), u" 密"_s);
    QCOMPARE(label.last(2), u"码："_s);
    auto* ok = login.findChild<QPushButton*>(u"cb_1"_s);
    auto* close = login.findChild<QPushButton*>(u"cb_2"_s);
    QCOMPARE(ok->text(), u"确     定"_s);
    QCOMPARE(close->text(), u"关     闭"_s);
    QVERIFY(ok->isDefault());

    QLineEdit* sle_1 = field(&login);
    QCOMPARE(QApplication::focusWidget(), sle_1);
    QCOMPARE(sle_1->echoMode(), QLineEdit::Password);
    // Thirteen characters are typed and ten stay, so the field stops at ten and drops the rest.
    QTest::keyClicks(sle_1, u"0123456789abc"_s);
    QCOMPARE(sle_1->text(), u"0123456789"_s);
    QCOMPARE(ui_test::tab_walk(u"TTT"_s), (QStringList{u"cb_1"_s, u"cb_2"_s, u"sle_1"_s}));
}

void TestStartup::correct_password_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("as set") << u"abc123"_s;
    QTest::newRow("with blanks around") << u"  abc123 "_s;
}

void TestStartup::correct_password() {
    QFETCH(QString, typed);
    GuardedStart start(path());
    QVERIFY(start.guarded && start.login);
    // When the login window has gone, the main window must already be up.
    bool main_up_when_login_went = false;
    // finished comes as the dialog closes. If the main window opened only after that, there would
    // be a moment with no window on screen, and Qt would end the program.
    connect(start.login, &QDialog::finished, [&] {
        main_up_when_login_went = start.app.main_window() && start.app.main_window()->isVisible();
    });
    type_and_press_enter(start.login, typed);
    QVERIFY(main_up_when_login_went);
    QVERIFY(start.prompter.informed.isEmpty());
    // The closed login window lives on until its deferred deletion is handled. After this line
    // start.login must not be used any more.
    drop_closed_windows();
    QCOMPARE(start.app.login_window(), nullptr);
    QVERIFY(start.app.main_window()->isVisible());
}

void TestStartup::wrong_password_keeps_the_text() {
    // The real box, once.
    varnel::ui::MessageBoxPrompter real;
    GuardedStart start(path(), &real);
    QVERIFY(start.guarded && start.login);
    varnel::ui::LoginWindow* login = start.login;
    type(login, u"abc12"_s);
    // The real box blocks inside the key press below, so its answer has to be arranged beforehand.
    // That is why the text is typed here without Return.
    auto seen = ui_test::answer_next_box(ui_test::Answer::Enter);
    QTest::keyClick(field(login), Qt::Key_Return);
    QVERIFY(seen->shown);
    QCOMPARE(seen->title, u"提示"_s);
    QCOMPARE(seen->text, u"密码输入错误，请重新输入！"_s);
    QCOMPARE(seen->buttons, QList{QMessageBox::Ok});
    QVERIFY(login->isVisible());
    QCOMPARE(field(login)->text(), u"abc12"_s);
    // The window's own focusWidget() is asked because it does not depend on which window is active
    // after the box has closed.
    QCOMPARE(login->focusWidget(), field(login));
    QCOMPARE(start.app.main_window(), nullptr);
}

void TestStartup::file_is_read_at_every_press() {
    GuardedStart start(path());
    QVERIFY(start.guarded && start.login);
    // The file goes while the login window is already up. A password remembered from the start
    // would still be accepted; with no file to read, even the right one is refused.
    QVERIFY(QFile::remove(path()));
    type_and_press_enter(start.login, kPassword);
    QCOMPARE(start.prompter.informed, QStringList{u"密码输入错误，请重新输入！"_s});
    QCOMPARE(start.app.main_window(), nullptr);

    QVERIFY(varnel::access::f_write_password_line(varnel::access::new_password_line(kPassword),
                                                  path()));
    // The refused text is still in the field, so Return alone tries it again, now against the new
    // file.
    QTest::keyClick(field(start.login), Qt::Key_Return);
    QVERIFY(start.app.main_window() && start.app.main_window()->isVisible());
}

void TestStartup::closing_the_login_ends_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << u"cb_2"_s;
    QTest::newRow("close box") << u"close box"_s;
}

void TestStartup::closing_the_login_ends() {
    QFETCH(QString, how);
    GuardedStart start(path());
    QVERIFY(start.guarded && start.login);
    QVERIFY(QTest::qWaitForWindowExposed(start.login));
    // The right password is in the field, so a close that also confirmed it would bring up the
    // main window and fail below.
    QTest::keyClicks(field(start.login), kPassword);  // typed, never confirmed
    if (how == u"cb_2"_s)
        QTest::mouseClick(start.login->findChild<QPushButton*>(u"cb_2"_s), Qt::LeftButton);
    else
        QVERIFY(start.login->close());
    QVERIFY(no_window_left());
    QCOMPARE(start.app.main_window(), nullptr);
    QVERIFY(start.prompter.informed.isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
