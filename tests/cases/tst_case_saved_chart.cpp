// The chart as saved: a library of the program before tags and saved charts brought up to date,
// a saved chart that today's program reads otherwise, and 重新排盘.
#include <unistd.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "cases/csv.h"
#include "cases/library.h"
#include "cases/saved_chart.h"
#include "cases/schema.h"
#include "tests/cases/case_backend.h"
#include "tests/cases/case_fixture.h"
#include "tests/support/pg_server.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
// Three cases saved by 3.0.0: 张三 (a lunar pick, 女), 李四 (true solar time, no sex) and
// 王五 (2024-02-04 16:30, 男, three minutes after 立春).
const QString kLibrary300 = QStringLiteral(CASE_DATA "/cases-3.0.0.sqlite");
const QString kCsv300 = QStringLiteral(CASE_DATA "/cases-3.0.0.csv");

// Statements run by hand on the library's file, as sqlite3 would, or on its database on the
// server, as psql would.
void write_by_hand(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db;
        if (case_backend::on_server()) {
            db = test_support::open_pg(case_backend::server_conninfo(), u"by-hand"_s);
        } else {
            db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"by-hand"_s);
            db.setDatabaseName(path);
            db.open();
        }
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        for (const QString& statement : statements) QVERIFY(QSqlQuery(db).exec(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase(u"by-hand"_s);
}

QStringList names_of(cases::Library& library, const QString& query) {
    const auto found = library.search(*cases::search_words(query));
    QStringList names;
    for (const cases::Case& c : *found) names.append(c.name);
    return names;
}

// Every case holds what 3.0.0 saved, the first conventions, and today's chart as its saved one.
void check_as_3_0_0_saved(const QList<cases::Case>& all) {
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0].name, u"张三"_s);
    QCOMPARE(cases::birth_text(all[0].birth), u"农历1986年4月24日 午时"_s);
    QCOMPARE(all[0].note, u"老客户，2019年来"_s);
    QCOMPARE(all[0].sex, std::optional(engine::Sex::Female));
    QCOMPARE(cases::birth_text(all[1].birth),
             u"公历1986-06-01 12:30 Asia/Shanghai 真太阳时 东经116.40"_s);
    for (const cases::Case& c : all) {
        QCOMPARE(c.zi_hour, u"next-day"_s);
        QCOMPARE(c.qi_yun, u"minutes"_s);
        QCOMPARE(c.tags, QStringList());
        QCOMPARE(c.revision, 1);
        QVERIFY(c.saved);
        QCOMPARE(c.saved->version, cases::program_version());
        QCOMPARE(c.saved->reading, cases::reading_of(engine::charts_of(cases::entry_of(c))));
        QVERIFY(!cases::change_since_saved(c));
    }
    QCOMPARE(all[2].saved->reading.pillars,
             (std::array<QString, 4>{u"甲辰"_s, u"丙寅"_s, u"戊戌"_s, u"庚申"_s}));
    QCOMPARE(all[2].saved->reading.luck_start,
             u"{\"years\":9,\"months\":10,\"days\":29,\"hours\":10}"_s);
    QCOMPARE(all[1].saved->reading.luck_start, QString());  // no sex, no luck pillars
}
}  // namespace

class TestCaseSavedChart : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString path() const { return dir_->filePath(u"cases.sqlite"_s); }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(kLibrary300, path()));
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void library_of_3_0_0_brought_up_to_date() {
        cases::Library library(dir_->path());
        QCOMPARE(library.state(), cases::Library::State::Ready);
        check_as_3_0_0_saved(*library.all());
        QCOMPARE(names_of(library, u"日:戊戌"_s), QStringList{u"王五"_s});
        QCOMPARE(names_of(library, u"丙子"_s), (QStringList{u"张三"_s, u"李四"_s}));
        // The saved chart is plain text, for sqlite3 as for the program.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"look"_s);
        db.setDatabaseName(path());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(u"PRAGMA user_version"_s) && query.next());
        QCOMPARE(query.value(0).toInt(), cases::kSchemaVersion);
        QVERIFY(query.exec(u"SELECT year_pillar || month_pillar || day_pillar || hour_pillar, "
                           "saved_version FROM cases WHERE name = '王五'"_s) &&
                query.next());
        QCOMPARE(query.value(0).toString(), u"甲辰丙寅戊戌庚申"_s);
        query = QSqlQuery();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"look"_s);
    }

    // Where the folder cannot be written the library of 3.0.0 is read as it is, and left so:
    // its cases list, open and are found by today's chart, which it does not keep.
    void library_of_3_0_0_read_only() {
        if (::geteuid() == 0)
            QSKIP("root writes into a folder without write permission all the same");
        const QByteArray before = case_fixture::file_bytes(path());
        QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        {
            cases::Library library(dir_->path());
            QCOMPARE(library.state(), cases::Library::State::ReadOnly);
            const auto all = library.all();
            QVERIFY2(all, qPrintable(all ? QString() : all.error().message));
            QCOMPARE(all->size(), 3);
            QCOMPARE(library.find(u"张三"_s)->note, u"老客户，2019年来"_s);
            QCOMPARE(library.find(u"张三"_s)->zi_hour, u"next-day"_s);
            QCOMPARE(names_of(library, u"日:戊戌"_s), QStringList{u"王五"_s});
        }
        QFile::setPermissions(
            dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(case_fixture::file_bytes(path()), before);
    }

    // A CSV file exported by 3.0.0, without the newer columns, imports with their defaults.
    void csv_of_3_0_0_imports() {
        QTemporaryDir empty;
        cases::Library library(empty.path());
        const cases::ImportOutcome outcome = cases::import_csv_file(library, kCsv300);
        QCOMPARE(cases::message_of(outcome.error), QString());
        QCOMPARE(outcome.refused, QStringList());
        QCOMPARE(outcome.taken, 3);
        check_as_3_0_0_saved(*library.all());
    }

    // A mended rule: the day and the luck start were saved otherwise than today's program reads
    // them. Opening, listing and tagging tell it and keep it; 重新排盘 takes today's. On both
    // back ends: the server's library gets the cases of 3.0.0 from their CSV file.
    void changed_since_saved_until_recharted() {
        if (case_backend::on_server()) {
            if (const QString why = case_backend::fresh(); !why.isEmpty()) QSKIP(qPrintable(why));
            auto fresh = case_backend::open({});
            QCOMPARE(cases::import_csv_file(*fresh, kCsv300).taken, 3);
        } else {
            cases::Library migrated(dir_->path());
        }
        write_by_hand(path(), {u"UPDATE cases SET saved_version = '2.9.0', day_pillar = '丁酉', "
                               "luck_start = '{\"years\":1,\"months\":2,\"days\":3,\"hours\":4}' "
                               "WHERE name = '王五'"_s});
        const auto opened = case_backend::open(dir_->path());
        cases::Library& library = *opened;
        cases::Case wang = *library.find(u"王五"_s);
        const auto change = cases::change_since_saved(wang);
        QVERIFY(change);
        QCOMPARE(change->version, u"2.9.0"_s);
        QCOMPARE(change->before.pillars[2], u"丁酉"_s);
        QCOMPARE(change->now.pillars[2], u"戊戌"_s);
        QCOMPARE(cases::change_line(*change),
                 u"此命例保存时（2.9.0）的日柱为 丁酉，现在为 戊戌；起运为 1年2个月3天4小时，"
                 "现在为 9年10个月29天10小时"_s);
        QVERIFY(!cases::change_since_saved(*library.find(u"张三"_s)));
        // The search reads what was saved.
        QCOMPARE(names_of(library, u"日:丁酉"_s), QStringList{u"王五"_s});

        QCOMPARE(cases::message_of(library.set_tags(wang.id, {u"客户"_s})), QString());
        QVERIFY(cases::change_since_saved(*library.find(u"王五"_s)));
        QCOMPARE(cases::message_of(library.recharge(*library.find(u"王五"_s))), QString());
        wang = *library.find(u"王五"_s);
        QVERIFY(!cases::change_since_saved(wang));
        QCOMPARE(wang.saved->version, cases::program_version());
        QCOMPARE(wang.tags, QStringList{u"客户"_s});
        QCOMPARE(wang.revision, 3);
        QCOMPARE(names_of(library, u"日:丁酉"_s), QStringList());
        QCOMPARE(names_of(library, u"日:戊戌"_s), QStringList{u"王五"_s});
    }

    // Only the lines that differ are told; a pillar that cannot be worked out today reads 无.
    void change_line_names_what_differs() {
        cases::ChartChange change{u"3.0.0"_s,
                                  {{u"甲辰"_s, u"丙寅"_s, u"戊戌"_s, u"庚申"_s}, QString()},
                                  {{u"甲辰"_s, u"丙寅"_s, u"戊戌"_s, u"辛酉"_s}, QString()}};
        QCOMPARE(cases::change_line(change), u"此命例保存时（3.0.0）的时柱为 庚申，现在为 辛酉"_s);
        change.now = {};
        QCOMPARE(cases::change_line(change),
                 u"此命例保存时（3.0.0）的年柱为 甲辰，现在为 无；月柱为 丙寅，现在为 无；"
                 "日柱为 戊戌，现在为 无；时柱为 庚申，现在为 无"_s);
    }
};

QTEST_GUILESS_MAIN(TestCaseSavedChart)
#include "tst_case_saved_chart.moc"
