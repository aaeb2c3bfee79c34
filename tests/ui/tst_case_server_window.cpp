// 命例库 opened from the main window on the library settings.ini names: a PostgreSQL database
// of the test program's own server, one that is not there, or a setting holding a password.
#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "cases/library.h"
#include "program_windows.h"
#include "tests/support/pg_server.h"
#include "ui/case_library_window.h"
#include "ui/main_window.h"
#include "window_test_support.h"

using namespace Qt::StringLiterals;
using namespace varnel;

class TestCaseServerWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ui_test::ProgramWindows> windows_;

    void set_server(const QString& conninfo) {
        QSettings settings(windows_->folder.folder() + u"/settings.ini"_s, QSettings::IniFormat);
        settings.setValue(u"cases/server"_s, conninfo);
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

private slots:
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
            cases::Case c;
            c.name = u"服务器上的张三"_s;
            c.birth = engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu};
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
            << u"host=/nonexistent/socket dbname=cases"_s << u"无法连接命例库服务器："_s;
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
};

QTEST_MAIN(TestCaseServerWindow)
#include "tst_case_server_window.moc"
