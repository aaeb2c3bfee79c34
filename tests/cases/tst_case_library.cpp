#include <unistd.h>

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "cases/columns.h"
#include "cases/library.h"
#include "cases/schema.h"
#include "tests/cases/case_fixture.h"

using namespace Qt::StringLiterals;
using namespace varnel;
using cases::Library;
using Kind = cases::Error::Kind;

class TestCaseLibrary : public QObject {
    Q_OBJECT

private:
    QString library_path() const { return dir_->filePath(u"cases.sqlite"_s); }

    // Runs statements on a file through a connection of the test's own, as another program
    // would have written it.
    static void write_by_hand(const QString& path, const QStringList& statements) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"by-hand"_s);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            for (const QString& statement : statements) QVERIFY(QSqlQuery(db).exec(statement));
            db.close();
        }
        QSqlDatabase::removeDatabase(u"by-hand"_s);
    }

    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void new_library_is_made_owner_only() {
        Library library(dir_->path());
        QCOMPARE(library.state(), Library::State::Ready);
        QVERIFY(library.all()->isEmpty());
        QCOMPARE(QFile::permissions(library_path()),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser);
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"look"_s);
        {
            db.setDatabaseName(library_path());
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(u"PRAGMA journal_mode"_s) && query.next());
            QCOMPARE(query.value(0).toString(), u"wal"_s);
            QVERIFY(query.exec(u"PRAGMA user_version"_s) && query.next());
            QCOMPARE(query.value(0).toInt(), cases::kSchemaVersion);
            db.close();
        }
        db = {};
        QSqlDatabase::removeDatabase(u"look"_s);
    }

    // Names that would break a statement built from text, or a column of a narrow width, are
    // kept exactly and found again by themselves.
    void awkward_names_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("quotes") << u"O'Brien \"小明\""_s;
        QTest::newRow("statement") << u"'); DROP TABLE cases; --"_s;
        QTest::newRow("emoji") << u"宝宝👶🏻出生"_s;
        QTest::newRow("120 characters") << QString(120, u'命');
        QTest::newRow("percent and underscore") << u"100%_a"_s;
    }
    void awkward_names() {
        QFETCH(QString, name);
        {
            Library library(dir_->path());
            cases::Case c = case_fixture::lunar_case(name);
            QCOMPARE(cases::message_of(library.save(c)), QString());
            QVERIFY(c.id > 0);
            cases::Case other = case_fixture::gregorian_case(u"另一个"_s);
            QCOMPARE(cases::message_of(library.save(other)), QString());
        }
        Library library(dir_->path());
        const auto found = library.find(name);
        QVERIFY(found);
        QCOMPARE(found->name, name);
        QCOMPARE(found->note, case_fixture::lunar_case(name).note);
        QCOMPARE(library.all()->size(), 2);
    }

    void names_refused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << u"命例名称不能为空！"_s;
        QTest::newRow("blanks") << u"   "_s << u"命例名称不能为空！"_s;
        QTest::newRow("tab") << u"张\t三"_s << u"命例名称只能是一行文字，不能含制表符或换行！"_s;
        QTest::newRow("line end") << u"张\n三"_s
                                  << u"命例名称只能是一行文字，不能含制表符或换行！"_s;
        QTest::newRow("line separator")
            << u"张\u2028三"_s << u"命例名称只能是一行文字，不能含制表符或换行！"_s;
    }
    void names_refused() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Library library(dir_->path());
        cases::Case c = case_fixture::lunar_case(name);
        QCOMPARE(cases::message_of(library.save(c)), message);
        QVERIFY(library.all()->isEmpty());
    }

    void duplicate_keeps_the_old_case() {
        Library library(dir_->path());
        cases::Case first = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(library.save(first)), QString());
        // Blanks around a name are not part of it, so they make no second case of it.
        for (const QString& name : {u"张三"_s, u" 张三 "_s}) {
            cases::Case second = case_fixture::gregorian_case(name);
            QCOMPARE(cases::message_of(library.save(second)),
                     u"已有名为“张三”的命例，请换一个名称！"_s);
        }
        const auto kept = library.find(u"张三"_s);
        QVERIFY(kept);
        QVERIFY(std::holds_alternative<engine::LunarBirth>(kept->birth));
        QCOMPARE(library.all()->size(), 1);
    }

    void birth_and_times_read_back() {
        Library library(dir_->path());
        cases::Case lunar = case_fixture::lunar_case(u"农历"_s);
        cases::Case gregorian = case_fixture::gregorian_case(u"公历"_s);
        QCOMPARE(cases::message_of(library.save(lunar)), QString());
        QCOMPARE(cases::message_of(library.save(gregorian)), QString());
        const auto lunar_back = library.find(u"农历"_s);
        const auto gregorian_back = library.find(u"公历"_s);
        QVERIFY(lunar_back && gregorian_back);
        QCOMPARE(std::get<engine::LunarBirth>(lunar_back->birth),
                 std::get<engine::LunarBirth>(lunar.birth));
        QCOMPARE(lunar_back->sex, std::optional(engine::Sex::Female));
        QCOMPARE(lunar_back->saved_at, lunar.saved_at);
        QCOMPARE(lunar_back->changed_at, lunar.saved_at);
        const auto& moment = std::get<engine::BirthMoment>(gregorian_back->birth);
        QCOMPARE(moment.date, QDate(1986, 6, 1));
        QCOMPARE(moment.time, QTime(12, 30));
        QCOMPARE(moment.zone, u"Asia/Shanghai"_s);
        QCOMPARE(moment.longitude, std::optional(116.4));
        QCOMPARE(gregorian_back->sex, std::nullopt);
        QCOMPARE(cases::birth_text(gregorian_back->birth),
                 u"公历1986-06-01 12:30 Asia/Shanghai 真太阳时 东经116.40"_s);
        QCOMPARE(engine::result_line(cases::chart_of(lunar_back->birth).record.chart),
                 u"丙寅  癸巳  丙子  甲午  虎"_s);
    }

    void rename_note_and_remove() {
        Library library(dir_->path());
        cases::Case a = case_fixture::lunar_case(u"甲"_s);
        cases::Case b = case_fixture::lunar_case(u"乙"_s);
        QCOMPARE(cases::message_of(library.save(a)), QString());
        QCOMPARE(cases::message_of(library.save(b)), QString());
        const auto taken = library.rename(a.id, u"乙"_s);
        QCOMPARE(cases::message_of(taken), u"已有名为“乙”的命例，请换一个名称！"_s);
        QCOMPARE(taken->kind, Kind::NameTaken);
        const auto empty = library.rename(a.id, u""_s);
        QCOMPARE(cases::message_of(empty), u"命例名称不能为空！"_s);
        QCOMPARE(empty->kind, Kind::NameRefused);
        QCOMPARE(cases::message_of(library.rename(a.id, u"丙"_s)), QString());
        QCOMPARE(cases::message_of(library.set_note(a.id, u"新的备注"_s)), QString());
        const auto renamed = library.find(u"丙"_s);
        QVERIFY(renamed);
        QCOMPARE(renamed->note, u"新的备注"_s);
        QVERIFY(renamed->changed_at >= renamed->saved_at);
        QCOMPARE(library.find(u"甲"_s).error().kind, Kind::NoSuchCase);
        QCOMPARE(library.find(u"甲"_s).error().message, u"没有名为“甲”的命例！"_s);
        QCOMPARE(cases::message_of(library.remove(b.id)), QString());
        const auto gone = library.remove(b.id);
        QCOMPARE(cases::message_of(gone), u"这个命例已不在命例库中！"_s);
        QCOMPARE(gone->kind, Kind::NoSuchCase);
        QCOMPARE(library.all()->size(), 1);
    }

    // The library reads its columns by name: a table another program made with the same columns
    // in another order reads as the program's own.
    void columns_read_by_name() {
        write_by_hand(
            library_path(),
            {u"CREATE TABLE cases (changed_at INTEGER NOT NULL, note TEXT NOT NULL, sex TEXT, "
             "longitude REAL, zone TEXT, moment TEXT, period TEXT, leap INTEGER, "
             "lunar_day INTEGER, lunar_month INTEGER, lunar_year INTEGER, kind TEXT NOT NULL, "
             "name TEXT NOT NULL UNIQUE, saved_at INTEGER NOT NULL, id INTEGER PRIMARY KEY)"_s,
             u"INSERT INTO cases VALUES (2000, '备注', '女', NULL, NULL, NULL, '午', 0, 24, 4, "
             "1986, 'lunar', '张三', 1000, 7)"_s,
             u"PRAGMA user_version = %1"_s.arg(cases::kSchemaVersion)});
        Library library(dir_->path());
        const auto found = library.find(u"张三"_s);
        QVERIFY(found);
        QCOMPARE(found->id, 7);
        QCOMPARE(cases::birth_text(found->birth), u"农历1986年4月24日 午时"_s);
        QCOMPARE(found->sex, std::optional(engine::Sex::Female));
        QCOMPARE(found->note, u"备注"_s);
        QCOMPARE(found->saved_at.toMSecsSinceEpoch(), 1000);
        QCOMPARE(found->changed_at.toMSecsSinceEpoch(), 2000);
        cases::Case c = case_fixture::gregorian_case(u"李四"_s);
        QCOMPARE(cases::message_of(library.save(c)), QString());
        QCOMPARE(cases::birth_text(library.find(u"李四"_s)->birth), cases::birth_text(c.birth));
    }

    // Every name and heading is the column table's own, once, and each entry is found by its
    // column.
    void column_table() {
        QSet<QString> sql_names, headings;
        for (const cases::ColumnInfo& column : cases::columns()) {
            QCOMPARE(&cases::info(column.column), &column);
            sql_names.insert(column.sql);
            if (column.in_file) headings.insert(column.heading);
        }
        QCOMPARE(sql_names.size(), cases::kColumnCount);
        QCOMPARE(headings.size(), cases::kColumnCount - 1);
    }

    // A table that goes while the library is open: the next read fails, and says so, instead of
    // answering with no cases.
    void failed_read_is_no_empty_library() {
        Library library(dir_->path());
        cases::Case c = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(library.save(c)), QString());
        write_by_hand(library_path(), {u"ALTER TABLE cases RENAME TO old_cases"_s});
        const auto all = library.all();
        QVERIFY(!all);
        QCOMPARE(all.error().kind, Kind::Unreadable);
        QCOMPARE(all.error().message,
                 u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。"_s.arg(
                     library_path()));
        QCOMPARE(library.find(u"张三"_s).error().kind, Kind::Unreadable);
    }

    // The log is silent by default; turned on, it names the failed query and the driver's words.
    void failed_query_is_logged() {
        Library library(dir_->path());
        write_by_hand(library_path(), {u"DROP TABLE cases"_s});
        QTest::failOnWarning(QRegularExpression(u"."_s));
        QVERIFY(!library.all());
        QLoggingCategory::setFilterRules(u"varnel.cases=true"_s);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^query failed: SELECT .* no such table"_s));
        QVERIFY(!library.all());
        QLoggingCategory::setFilterRules(QString());
    }

    // A file the library cannot read keeps every byte, and no library is made over it.
    void damaged_file_left_alone_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("这不是数据库\n");
        QTest::newRow("zeros") << QByteArray(8192, '\0').replace(0, 1, "x");
        QByteArray header("SQLite format 3\0", 16);
        QTest::newRow("header only") << header + QByteArray(4080, '\x55');
    }
    void damaged_file_left_alone() {
        QFETCH(QByteArray, bytes);
        {
            QFile file(library_path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        Library library(dir_->path());
        QCOMPARE(library.state(), Library::State::Unusable);
        QCOMPARE(cases::message_of(library.problem()),
                 u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。"_s.arg(
                     library_path()));
        QCOMPARE(library.problem()->kind, cases::Error::Kind::Unreadable);
        cases::Case c = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(library.save(c)), library.problem()->message);
        // Nothing read is an error, never an empty library.
        QVERIFY(!library.all());
        QCOMPARE(library.all().error().kind, cases::Error::Kind::Unreadable);
        QCOMPARE(case_fixture::file_bytes(library_path()), bytes);
        QVERIFY(!QFile::exists(library_path() + u"-wal"_s));
    }

    // Pages of a real library overwritten in the middle: the header is good, the tree is not.
    void damaged_pages_left_alone() {
        {
            Library library(dir_->path());
            for (int i = 0; i < 300; ++i) {
                cases::Case c = case_fixture::lunar_case(u"命例%1"_s.arg(i));
                QCOMPARE(cases::message_of(library.save(c)), QString());
            }
        }
        QByteArray bytes = case_fixture::file_bytes(library_path());
        QVERIFY(bytes.size() > 4 * 4096);
        bytes.replace(4096 + 8, 4096, QByteArray(4096, '\xa5'));
        {
            QFile file(library_path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        Library library(dir_->path());
        QCOMPARE(library.state(), Library::State::Unusable);
        QCOMPARE(case_fixture::file_bytes(library_path()), bytes);
    }

    void newer_version_left_alone() {
        write_by_hand(library_path(), {u"CREATE TABLE later (x)"_s, u"PRAGMA user_version = 99"_s});
        const QByteArray before = case_fixture::file_bytes(library_path());
        Library library(dir_->path());
        QCOMPARE(library.state(), Library::State::Unusable);
        QCOMPARE(library.problem()->kind, cases::Error::Kind::Newer);
        QVERIFY(library.problem()->message.contains(u"较新版本"_s));
        QCOMPARE(case_fixture::file_bytes(library_path()), before);
    }

    // Version 0: a database without the library's tables, from before it had any. What else it
    // holds stays.
    void migration_from_version_0() {
        write_by_hand(library_path(),
                      {u"CREATE TABLE own (text TEXT)"_s, u"INSERT INTO own VALUES ('kept')"_s});
        {
            Library library(dir_->path());
            QCOMPARE(library.state(), Library::State::Ready);
            cases::Case c = case_fixture::lunar_case(u"张三"_s);
            QCOMPARE(cases::message_of(library.save(c)), QString());
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"look"_s);
        {
            db.setDatabaseName(library_path());
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(u"PRAGMA user_version"_s) && query.next());
            QCOMPARE(query.value(0).toInt(), cases::kSchemaVersion);
            QVERIFY(query.exec(u"SELECT text FROM own"_s) && query.next());
            QCOMPARE(query.value(0).toString(), u"kept"_s);
            QVERIFY(query.exec(u"SELECT name FROM cases"_s) && query.next());
            QCOMPARE(query.value(0).toString(), u"张三"_s);
            db.close();
        }
        db = {};
        QSqlDatabase::removeDatabase(u"look"_s);
    }

    // A folder that cannot be written: the cases there can be read, and a save says why not.
    void read_only_folder() {
        if (::geteuid() == 0)
            QSKIP("root writes into a folder without write permission all the same");
        {
            Library library(dir_->path());
            cases::Case c = case_fixture::lunar_case(u"张三"_s);
            QCOMPARE(cases::message_of(library.save(c)), QString());
        }
        const QByteArray before = case_fixture::file_bytes(library_path());
        QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        {
            Library library(dir_->path());
            QCOMPARE(library.state(), Library::State::ReadOnly);
            QCOMPARE(library.all()->size(), 1);
            cases::Case c = case_fixture::lunar_case(u"李四"_s);
            QCOMPARE(cases::message_of(library.save(c)),
                     u"数据文件夹不可写，命例库只能查看，不能保存！"_s);
        }
        QFile::setPermissions(
            dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(case_fixture::file_bytes(library_path()), before);
    }

    // Two objects of one program, each with its connection, see each other's saves.
    void two_libraries_at_once() {
        Library first(dir_->path());
        Library second(dir_->path());
        cases::Case c = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(first.save(c)), QString());
        QVERIFY(second.find(u"张三"_s));
        cases::Case again = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(second.save(again)), u"已有名为“张三”的命例，请换一个名称！"_s);
    }
};

QTEST_GUILESS_MAIN(TestCaseLibrary)
#include "tst_case_library.moc"
