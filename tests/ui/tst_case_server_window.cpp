// The case library on a server, from the windows: 命例库 opened on the library settings.ini
// names; 命例库位置 of the settings window, which writes that setting and tries it with
// 测试连接; the server's password asked in a dialog and kept for the run only; and what a
// person had typed kept when the connection is lost under it. The server is the test
// program's own (tests/support/pg_server.*); without one those tests skip.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "cases/conninfo.h"
#include "cases/library.h"
#include "program_windows.h"
#include "tests/support/pg_server.h"
#include "ui/case_library_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "window_test_support.h"

Q_DECLARE_METATYPE(varnel::cases::ServerFields)

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
const QString kPassword = u"s3cret 'x'"_s;
const QString kServerLine = u"无法连接命例库服务器："_s;

cases::Case lunar_case(const QString& name) {
    cases::Case c;
    c.name = name;
    c.birth = engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu};
    return c;
}

// Answers each password dialog that comes up with the next of `answers` (nothing: 取消), and
// keeps what each showed.
struct PasswordAnswers {
    QStringList answers;
    QStringList reasons;
    bool hidden = true;  // every field showed dots
};
std::shared_ptr<PasswordAnswers> answer_passwords(QObject* owner, QStringList answers) {
    auto seen = std::make_shared<PasswordAnswers>();
    seen->answers = std::move(answers);
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != u"w_server_password"_s || !modal->isVisible()) return;
        seen->reasons << modal->findChild<QLabel*>(u"st_reason"_s)->text();
        auto* field = modal->findChild<QLineEdit*>(u"sle_password"_s);
        seen->hidden = seen->hidden && field->echoMode() == QLineEdit::Password;
        const QString answer = seen->answers.value(seen->reasons.size() - 1, u"\n"_s);
        if (answer == u"\n"_s) {
            QTest::mouseClick(modal->findChild<QPushButton*>(u"cb_cancel"_s), Qt::LeftButton);
            return;
        }
        ui_test::type_text(field, answer);
        QTest::keyClick(field, Qt::Key_Return);
    });
    timer->start();
    return seen;
}
}  // namespace

class TestCaseServerWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ui_test::ProgramWindows> windows_;

    QString settings_file() const { return windows_->folder.folder() + u"/settings.ini"_s; }
    void set_server(const QString& conninfo) {
        QSettings settings(settings_file(), QSettings::IniFormat);
        settings.setValue(u"cases/server"_s, conninfo);
    }
    QVariant kept_server() const {
        return QSettings(settings_file(), QSettings::IniFormat).value(u"cases/server"_s);
    }
    // Clicks 命例库 and gives the names its table lists, or nothing when no window came up.
    QStringList names_listed() {
        QStringList names;
        QTimer::singleShot(0, [&names] {
            auto* window = qobject_cast<ui::CaseLibraryWindow*>(QApplication::activeModalWidget());
            if (!window) return;
            auto* table = window->findChild<QTableView*>(u"tv_cases"_s);
            for (int row = 0; row < table->model()->rowCount(); ++row)
                names << table->model()->index(row, 0).data().toString();
            window->reject();
        });
        QTest::mouseClick(windows_->main()->findChild<QPushButton*>(u"cb_cases"_s), Qt::LeftButton);
        return names;
    }
    // The settings window, open, the server chosen by its key and its fields typed in as a
    // person would, moving on by Tab; the focus ends on 测试连接.
    QWidget* settings_with_server(const cases::ServerFields& fields) {
        QWidget* w = windows_->window(u"w_pass"_s);
        if (!ui_test::show_active(w)) return nullptr;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_6, Qt::AltModifier);
        auto* host = w->findChild<QLineEdit*>(u"sle_host"_s);
        host->setFocus(Qt::MouseFocusReason);
        for (const QString& text : {fields.host, fields.port, fields.dbname, fields.user}) {
            ui_test::type_text(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ui_test::settle();
        return w;
    }
    static QString test_line(QWidget* settings) {
        return settings->findChild<QLabel*>(u"st_test"_s)->text();
    }

private slots:
    void initTestCase() {
        // Only the password the tests type: neither the tester's ~/.pgpass nor PGPASSWORD.
        qunsetenv("PGPASSWORD");
        qputenv("PGPASSFILE", "/nonexistent/pgpass");
    }
    void init() {
        windows_ = std::make_unique<ui_test::ProgramWindows>();
        QVERIFY(ui_test::show_active(windows_->main()));
    }
    void cleanup() { windows_.reset(); }

    void lists_the_servers_cases() {
        const test_support::PgDatabase database = test_support::fresh_pg_database();
        if (database.conninfo.isEmpty()) QSKIP(qPrintable(database.skip_reason));
        {
            cases::Library desk(cases::Library::Server{database.conninfo});
            cases::Case c = lunar_case(u"服务器上的张三"_s);
            QCOMPARE(cases::message_of(desk.save(c)), QString());
        }
        set_server(database.conninfo);
        QCOMPARE(names_listed(), QStringList{u"服务器上的张三"_s});
        QCOMPARE(windows_->prompter.informed, QStringList());
    }

    void refused_in_one_line_data() {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("line");
        QTest::newRow("no server there")
            << u"host=/nonexistent/socket dbname=cases"_s << kServerLine;
        QTest::newRow("a password")
            << u"host=db password=x"_s
            << u"settings.ini 中命例库服务器的连接串不能含密码：请把密码写在 ~/.pgpass "
               "或环境变量 PGPASSWORD 中。"_s;
    }
    void refused_in_one_line() {
        QFETCH(QString, conninfo);
        QFETCH(QString, line);
        set_server(conninfo);
        QCOMPARE(names_listed(), QStringList());
        QCOMPARE(windows_->prompter.informed.size(), 1);
        QVERIFY2(windows_->prompter.informed.first().startsWith(line),
                 qPrintable(windows_->prompter.informed.first()));
        QVERIFY(!windows_->prompter.informed.first().contains(u'\n'));
    }

    // What the fields make is kept in settings.ini as each is left, quoted for libpq; what
    // would put a password there, or what Qt's driver would change, is not kept (what was kept
    // before stays), and the group says so. 本机文件 removes the key; the window opens again on
    // what was kept.
    void location_kept_data() {
        QTest::addColumn<cases::ServerFields>("fields");
        QTest::addColumn<QString>("kept");  // empty: no key
        QTest::addColumn<QString>("line");
        QTest::newRow("plain")
            << cases::ServerFields{u"db.example"_s, u"5432"_s, u"cases"_s, u"zhang"_s, {}}
            << u"host=db.example port=5432 dbname=cases user=zhang"_s << QString();
        QTest::newRow("blanks, quotes, backslashes")
            << cases::ServerFields{u"/run/my sockets"_s, {}, u"张三's 库"_s, u"a\\b"_s, {}}
            << u"host='/run/my sockets' dbname='张三\\'s 库' user='a\\\\b'"_s << QString();
        QTest::newRow("nothing filled")
            << cases::ServerFields{} << QString() << u"没有填写服务器，命例库仍用本机文件。"_s;
        QTest::newRow("a password typed in")
            << cases::ServerFields{u"db"_s, {}, u"cases"_s, u"zhang password=x"_s, {}}
            << u"host=db dbname=cases"_s
            << u"服务器的设置不能含密码：密码由 ~/.pgpass 或环境变量 PGPASSWORD "
               "给出，或在连接时输入。"_s;
        QTest::newRow("a semicolon") << cases::ServerFields{u"db"_s, {}, u"a;b"_s, {}, {}}
                                     << u"host=db"_s << u"服务器的设置不能含分号（;）。"_s;
    }
    void location_kept() {
        QFETCH(cases::ServerFields, fields);
        QFETCH(QString, kept);
        QFETCH(QString, line);
        QWidget* w = settings_with_server(fields);
        QVERIFY(w);
        QCOMPARE(kept_server().toString(), kept);
        QCOMPARE(test_line(w), line);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"cb_test"_s);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(kept_server().toString(), kept);
        // A refusal still standing as the window closes is said once more, in a message.
        const bool refused = !kept.isEmpty() && !line.isEmpty();
        QCOMPARE(windows_->prompter.informed, refused ? QStringList{line} : QStringList());
        if (!line.isEmpty()) return;

        ui::SettingsWindow again(windows_->state, windows_->prompter, windows_->folder.file(),
                                 windows_->main());
        QVERIFY(ui_test::show_active(&again));
        QVERIFY(again.findChild<QRadioButton*>(u"rb_server"_s)->isChecked());
        QStringList shown;
        for (const char* name : {"sle_host", "sle_port", "sle_dbname", "sle_user"})
            shown << again.findChild<QLineEdit*>(QLatin1StringView(name))->text();
        QCOMPARE(shown, (QStringList{fields.host, fields.port, fields.dbname, fields.user}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5, Qt::AltModifier);
        QVERIFY(again.findChild<QRadioButton*>(u"rb_file"_s)->isChecked());
        QVERIFY(!again.findChild<QLineEdit*>(u"sle_host"_s)->isEnabled());
        QVERIFY(!kept_server().isValid());
        QCOMPARE(windows_->prompter.informed, QStringList());
    }

    // A setting written by hand: its other keywords are kept as they were, and a password in it
    // is said and dropped as soon as a field is changed.
    void hand_written_setting() {
        set_server(u"host=db sslmode=require password=x"_s);
        QWidget* w = windows_->window(u"w_pass"_s);
        QVERIFY(ui_test::show_active(w));
        QVERIFY(w->findChild<QRadioButton*>(u"rb_server"_s)->isChecked());
        QCOMPARE(w->findChild<QLineEdit*>(u"sle_host"_s)->text(), u"db"_s);
        QVERIFY2(test_line(w).startsWith(u"settings.ini 中命例库服务器的连接串不能含密码"_s),
                 qPrintable(test_line(w)));
        auto* dbname = w->findChild<QLineEdit*>(u"sle_dbname"_s);
        dbname->setFocus(Qt::MouseFocusReason);
        ui_test::type_text(dbname, u"cases"_s);
        QTest::keyClick(dbname, Qt::Key_Tab);
        QCOMPARE(kept_server().toString(), u"host=db dbname=cases sslmode=require"_s);
        QCOMPARE(test_line(w), QString());
        // On through the last field and 测试连接 back to the top of the window.
        QCOMPARE(ui_test::focus_name(), u"sle_user"_s);
        for (const QString& next : {u"cb_test"_s, u"cb_1"_s}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(ui_test::focus_name(), next);
        }
    }

    // 测试连接 opens the library there for real and says what happened in the group.
    void test_connection_data() {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("the tests' server") << true;
        QTest::newRow("no server there") << false;
    }
    void test_connection() {
        QFETCH(bool, reachable);
        const test_support::PgDatabase database = test_support::fresh_pg_database();
        if (database.conninfo.isEmpty()) QSKIP(qPrintable(database.skip_reason));
        auto fields = cases::fields_of(database.conninfo);
        QVERIFY(fields);
        if (!reachable) fields->host = u"/nonexistent/socket"_s;
        QWidget* w = settings_with_server(*fields);
        QVERIFY(w);
        // Reached by Tab from the last field, and pressed by Enter.
        QCOMPARE(QApplication::focusWidget(), w->findChild<QPushButton*>(u"cb_test"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const QString line = test_line(w);
        if (reachable) {
            QCOMPARE(line, u"已连接命例库服务器。"_s);
        } else {
            QVERIFY2(line.startsWith(kServerLine) && line.contains(u"/nonexistent/socket"_s),
                     qPrintable(line));
            QVERIFY(!line.contains(u'\n'));
        }
        QCOMPARE(w->findChild<QLabel*>(u"st_test"_s)->accessibleDescription(), line);
        QCOMPARE(windows_->prompter.informed, QStringList());
    }

    // A server that wants a password asks for it, in dots, again after a wrong one, and takes
    // 取消 as no. A password taken is kept in memory only: 命例库 then opens without asking,
    // and settings.ini never holds it.
    void password_asked_data() {
        QTest::addColumn<QStringList>("answers");  // "\n": 取消
        QTest::addColumn<bool>("connects");
        QTest::newRow("right at once") << QStringList{kPassword} << true;
        QTest::newRow("wrong, then right") << QStringList{u"wrong"_s, kPassword} << true;
        QTest::newRow("cancelled") << QStringList{u"\n"_s} << false;
    }
    void password_asked() {
        QFETCH(QStringList, answers);
        QFETCH(bool, connects);
        const test_support::PgDatabase database =
            test_support::fresh_pg_database_behind_password(kPassword);
        if (database.conninfo.isEmpty()) QSKIP(qPrintable(database.skip_reason));
        QWidget* w = settings_with_server(*cases::fields_of(database.conninfo));
        QVERIFY(w);
        const auto seen = answer_passwords(w, answers);
        QTest::mouseClick(w->findChild<QPushButton*>(u"cb_test"_s), Qt::LeftButton);
        QCOMPARE(seen->reasons.size(), answers.size());
        QVERIFY(seen->hidden);
        QVERIFY2(seen->reasons.first().startsWith(kServerLine) &&
                     seen->reasons.first().contains(u"no password supplied"_s),
                 qPrintable(seen->reasons.first()));
        if (answers.size() > 1)
            QVERIFY2(seen->reasons.last().contains(u"password authentication failed"_s),
                     qPrintable(seen->reasons.last()));
        if (!connects) {
            QCOMPARE(test_line(w), seen->reasons.first());
            return;
        }
        QCOMPARE(test_line(w), u"已连接命例库服务器。"_s);
        QCOMPARE(windows_->state.server_password.password, kPassword);
        QTest::keyClick(w, Qt::Key_Escape);

        cases::Library desk(cases::Library::Server{database.conninfo, kPassword});
        cases::Case c = lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(desk.save(c)), QString());
        QCOMPARE(names_listed(), QStringList{u"张三"_s});
        QCOMPARE(seen->reasons.size(), answers.size());  // not asked again
        QCOMPARE(windows_->prompter.informed, QStringList());
        QFile settings(settings_file());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray kept = settings.readAll();
        QVERIFY(kept.contains("cases"));
        QVERIFY(!kept.contains("s3cret"));
    }

    // The connection goes while 保存命例 is open: saving says so in one line and the dialog
    // stays with the name and note typed; the next 保存 goes through.
    void save_kept_when_the_connection_is_lost() {
        const test_support::PgDatabase database = test_support::fresh_pg_database();
        if (database.conninfo.isEmpty()) QSKIP(qPrintable(database.skip_reason));
        set_server(database.conninfo);
        QVERIFY(ui_test::calculate_lunar(windows_->main(), u"1986"_s, u"4"_s, u"24"_s,
                                         u"午(11:00--12:59)"_s));
        QStringList kept_after_failure;
        bool saved = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !ui_test::show_active(dialog)) return;
            auto* name = dialog->findChild<QLineEdit*>(u"sle_name"_s);
            auto* note = dialog->findChild<QPlainTextEdit*>(u"mle_note"_s);
            ui_test::type_text(name, u"张三"_s);
            note->setPlainText(u"第一次来访"_s);
            test_support::cut_connections(database.superuser_conninfo);
            auto* ok = dialog->findChild<QPushButton*>(u"cb_ok"_s);
            QTest::mouseClick(ok, Qt::LeftButton);
            if (!dialog->isVisible()) return;
            kept_after_failure = {name->text(), note->toPlainText()};
            QTest::mouseClick(ok, Qt::LeftButton);
            saved = !dialog->isVisible();
        });
        QTest::mouseClick(windows_->main()->findChild<QPushButton*>(u"cb_save"_s), Qt::LeftButton);
        QCOMPARE(kept_after_failure, (QStringList{u"张三"_s, u"第一次来访"_s}));
        QVERIFY(saved);
        QCOMPARE(windows_->prompter.informed.size(), 1);
        QVERIFY2(windows_->prompter.informed.first().startsWith(kServerLine),
                 qPrintable(windows_->prompter.informed.first()));
        QVERIFY(!windows_->prompter.informed.first().contains(u'\n'));
        cases::Library desk(cases::Library::Server{database.conninfo});
        const auto found = desk.find(u"张三"_s);
        QVERIFY(found);
        QCOMPARE(found->note, u"第一次来访"_s);
    }

    // The same under an edit in 命例库: the line is said, the case is as it was, and the text
    // typed is in the cell's editor again, where Enter then saves it.
    void edit_said_when_the_connection_is_lost() {
        const test_support::PgDatabase database = test_support::fresh_pg_database();
        if (database.conninfo.isEmpty()) QSKIP(qPrintable(database.skip_reason));
        cases::Library library(cases::Library::Server{database.conninfo});
        cases::Case c = lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(library.save(c)), QString());
        ui::CaseLibraryWindow window(library, windows_->prompter, windows_->main());
        QVERIFY(ui_test::show_active(&window));
        auto* table = window.findChild<QTableView*>(u"tv_cases"_s);
        const auto edit_note = [table](const QString& text) {
            table->setFocus();
            table->setCurrentIndex(table->model()->index(0, 4));
            QTest::keyClick(table, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(editor));
            ui_test::type_text(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            ui_test::settle();
        };
        test_support::cut_connections(database.superuser_conninfo);
        edit_note(u"新备注"_s);
        QCOMPARE(windows_->prompter.informed.size(), 1);
        QVERIFY2(windows_->prompter.informed.first().startsWith(kServerLine),
                 qPrintable(windows_->prompter.informed.first()));
        cases::Library desk(cases::Library::Server{database.conninfo});
        QCOMPARE(desk.find(u"张三"_s)->note, QString());
        auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(again);
        QCOMPARE(again->text(), u"新备注"_s);
        QTest::keyClick(again, Qt::Key_Return);
        ui_test::settle();
        QCOMPARE(windows_->prompter.informed.size(), 1);
        QCOMPARE(desk.find(u"张三"_s)->note, u"新备注"_s);
    }
};

QTEST_MAIN(TestCaseServerWindow)
#include "tst_case_server_window.moc"
