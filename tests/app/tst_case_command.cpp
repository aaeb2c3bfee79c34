// The case library on the console, from the real program: saving with a chart request, the list,
// one case's chart, deleting, CSV out and in, a damaged library and the password guard.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/console_run.h"
#include "tests/support/full_disk.h"

using namespace Qt::StringLiterals;

using console_test::Ending;
using console_test::file_bytes;

namespace {
// The guard test's wrong password differs from this in its last character alone.
const QString kPassword = u"secret42"_s;
// The birth most tests save. It is the same day as the Gregorian 1986-06-01 used by others, so
// their pillars agree.
const QStringList kLunar{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s};
// The whole standard output expected for kLunar, compared byte for byte after decoding, blanks and
// final line end included.
const QString kChart = u"农历1986年4月24日 午时\n丙寅  癸巳  丙子  甲午  虎\n"_s;

// The JSON of a saved case is the chart's with its `tags` (none here) and `changed_since_saved`:
// null for a case today's program reads as it was saved. Gives the chart's JSON as the chart
// request prints it.
QByteArray chart_of_case_json(const QByteArray& out) {
    // Output that is not a JSON object parses to an empty one, which the first check below then
    // reports. A failed check returns a sentence in place of JSON, so the caller's QCOMPARE shows
    // the reason in its message.
    QJsonObject json = QJsonDocument::fromJson(out).object();
    // contains must come first: operator[] on a non-const QJsonObject inserts a missing key with a
    // null value, and the isNull test alone would accept that.
    if (!json.contains(u"changed_since_saved"_s) || !json[u"changed_since_saved"_s].isNull())
        return "changed_since_saved missing or not null";
    // A missing key reads as null here, which is not equal to an empty array, so one comparison
    // covers both faults.
    if (json[u"tags"_s] != QJsonArray()) return "tags missing or not empty";
    json.remove(u"changed_since_saved"_s);
    json.remove(u"tags"_s);
    // Equal to the chart request's bytes only while the program prints JSON in the indented layout
    // and key order that QJsonDocument gives.
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}
}  // namespace

// Each call of run starts a new process, so what one request leaves for the next passes through
// files in the temporary folder. The tests look at the same files directly to see what a request
// changed or left alone.
class TestCaseCommand : public QObject {
    Q_OBJECT

private:
    // The folder is the program's working directory, so a relative name such as good.csv in the
    // arguments is the file that work_->filePath gives.
    Ending run(const QStringList& arguments, const QByteArray& input = {}) const {
        return console_test::run_varnel(work_->path(), arguments, input);
    }
    QString library() const { return work_->filePath(u"cases.sqlite"_s); }
    // The one line a library that cannot be read gets.
    QString damaged_line() const {
        // Carries the full path and the final line end, so a comparison with it also shows that
        // nothing else was printed.
        return u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。\n"_s.arg(
            library());
    }
    // Runs one statement on the library file by hand, as the sqlite3 shell would.
    bool by_hand(const QString& statement) const {
        // Stays false when the database does not open or the statement fails, so a test does not
        // go on with damage that was not done.
        bool done = false;
        {
            // The inner scope ends the handle before removeDatabase, which must not be called
            // while a QSqlDatabase for the connection is alive. SQLite creates the file if there
            // is none, and foreign_database_refused relies on that.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"by-hand"_s);
            db.setDatabaseName(library());
            // The query is a temporary, gone at the end of this statement and so before the
            // connection is closed.
            done = db.open() && QSqlQuery(db).exec(statement);
            db.close();
        }
        QSqlDatabase::removeDatabase(u"by-hand"_s);
        return done;
    }

    // Held by pointer so that init can put a new folder in place; the replaced QTemporaryDir
    // deletes its folder with the files in it.
    std::unique_ptr<QTemporaryDir> work_;

private slots:
    // Qt Test calls this before each test and each data row, so no row sees another's library. The
    // _data slots run earlier, so their rows name files relative to the folder and not by a path
    // made from work_.
    void init() {
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
    }

    // Saving prints what the chart request prints; the saved case prints it again, notes on
    // standard error included, with or without the reading.
    void saved_case_prints_as_saved_data() {
        // chart and extra go to the saving run and to the plain chart request it is compared with;
        // extra goes to the showing run as well, and kept to the saving run alone.
        QTest::addColumn<QStringList>("chart");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QStringList>("kept");  // for the case alone: the two lines show no sex
        QTest::newRow("lunar") << kLunar << QStringList() << QStringList();
        // Lunar 1987 has a leap sixth month, so without --leap the same numbers would name a day
        // of the ordinary sixth month.
        QTest::newRow("lunar, leap month, sex")
            << QStringList{u"--lunar"_s, u"1987-6-3"_s, u"--period"_s, u"子"_s, u"--leap"_s}
            << QStringList() << QStringList{u"--sex"_s, u"男"_s};
        QTest::newRow("gregorian, boundary note")
            << QStringList{u"--gregorian"_s, u"1985-03-10T12:57"_s} << QStringList()
            << QStringList();
        QTest::newRow("gregorian, solar time, zone")
            << QStringList{u"--gregorian"_s, u"1990-07-01T05:10"_s, u"--zone"_s,
                           u"Asia/Urumqi"_s, u"--longitude"_s,      u"87.6"_s}
            << QStringList() << QStringList();
        QTest::newRow("with the reading") << kLunar << QStringList{u"--report"_s} << QStringList();
        // The sex stands in chart and not in kept, so the plain request receives it too and its
        // JSON can be compared with the saved one.
        QTest::newRow("as JSON, with the sex")
            << QStringList{u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--sex"_s, u"女"_s}
            << QStringList{u"--json"_s} << QStringList();
    }
    void saved_case_prints_as_saved() {
        QFETCH(QStringList, chart);
        QFETCH(QStringList, extra);
        QFETCH(QStringList, kept);
        const Ending saved = run(chart + extra + kept + QStringList{u"--save-case"_s, u"张三"_s});
        QCOMPARE(saved.status, 0);
        // Saving adds nothing of its own to standard output, so a script reads the same chart with
        // or without --save-case.
        QCOMPARE(saved.out, run(chart + extra).out);
        const Ending shown = run(QStringList{u"--case"_s, u"张三"_s} + extra);
        QCOMPARE(shown.status, 0);
        // The JSON of a saved case has two more keys than the chart's, which are checked and taken
        // out before comparing; the other forms must agree as they are.
        QCOMPARE(extra.contains(u"--json"_s) ? chart_of_case_json(shown.out) : shown.out,
                 saved.out);
        QCOMPARE(shown.err, saved.err);
        QVERIFY(QFileInfo::exists(library()));
        // Mode 0600. Qt on Unix reports the rights of the current user beside those of the owner,
        // and here they are one, hence both pairs of flags.
        QCOMPARE(QFile::permissions(library()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    // A case saved with an older name of a zone charts as the zone itself, both charts of it.
    void older_zone_name_charts() {
        // PRC is an older name of Asia/Shanghai in the time zone database.
        const QStringList birth{u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--zone"_s, u"PRC"_s};
        QCOMPARE(run(birth + QStringList{u"--save-case"_s, u"旧名"_s}).status, 0);
        const Ending shown = run({u"--case"_s, u"旧名"_s, u"--json"_s});
        QCOMPARE(shown.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(shown.out).object();
        QStringList pillars;
        for (const QJsonValue& pillar : json[u"solar_term_chart"_s][u"pillars"_s].toArray())
            pillars.append(pillar.toString());
        QCOMPARE(pillars.join(u' '), u"丙寅 癸巳 丙子 甲午"_s);
        // Both sides use the old zone name, so saving and reading back must leave the whole JSON
        // as the direct request prints it.
        QCOMPARE(chart_of_case_json(shown.out), run(birth + QStringList{u"--json"_s}).out);
    }

    void list_is_one_line_a_case() {
        // Saves with a sex and a note, to set against the second case that has neither.
        QCOMPARE(run(kLunar + QStringList{u"--save-case"_s, u"乙"_s, u"--sex"_s, u"女"_s,
                                          u"--note"_s, u"备注"_s})
                     .status,
                 0);
        // No zone is given, yet the list names Asia/Shanghai, so this also pins the default.
        QCOMPARE(run({u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--longitude"_s, u"116.4"_s,
                      u"--save-case"_s, u"甲"_s})
                     .status,
                 0);
        const Ending list = run({u"--cases"_s});
        QCOMPARE(list.status, 0);
        QCOMPARE(list.err, QString());
        // Tabs separate the fields, and an empty field keeps its tab so the columns stay aligned:
        // 甲 has no sex and shows two tabs in a row. The longitude 116.4 is printed with two
        // decimals, and the note of 乙 does not appear.
        QCOMPARE(QString::fromUtf8(list.out),
                 u"乙\t农历1986年4月24日 午时\t女\t丙寅  癸巳  丙子  甲午  虎\t\n"
                 "甲\t公历1986-06-01 12:30 Asia/Shanghai 真太阳时 东经116.40\t\t"
                 "丙寅  癸巳  丙子  甲午  虎\t\n"_s);
    }

    // Nothing is saved, nothing printed on standard output, one line on standard error.
    void save_refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        QTest::newRow("taken name") << kLunar + QStringList{u"--save-case"_s, u"已有"_s}
                                    << u"已有名为“已有”的命例，请换一个名称！"_s;
        // The message quotes the name without its blanks, so they are removed before the name is
        // looked up.
        QTest::newRow("taken name with blanks")
            << kLunar + QStringList{u"--save-case"_s, u" 已有 "_s}
            << u"已有名为“已有”的命例，请换一个名称！"_s;
        // The form with = passes an empty value inside a single argument.
        QTest::newRow("empty name")
            << kLunar + QStringList{u"--save-case="_s} << u"命例名称不能为空！"_s;
        QTest::newRow("tab") << kLunar + QStringList{u"--save-case"_s, u"张\t三"_s}
                             << u"命例名称只能是一行文字，不能含制表符或换行！"_s;
        QTest::newRow("line end") << kLunar + QStringList{u"--save-case"_s, u"张\n三"_s}
                                  << u"命例名称只能是一行文字，不能含制表符或换行！"_s;
        QTest::newRow("no chart") << QStringList{u"--save-case"_s, u"新"_s}
                                  << u"--save-case 需要 --lunar 或 --gregorian 给出出生时间。"_s;
        QTest::newRow("note alone") << kLunar + QStringList{u"--note"_s, u"备注"_s}
                                    << u"--note 只能与 --save-case 一起用。"_s;
        QTest::newRow("bad sex") << kLunar +
                                        QStringList{u"--sex"_s, u"中"_s, u"--save-case"_s, u"新"_s}
                                 << u"性别“中”不对，--sex 只能是“男”或“女”！"_s;
        // A lunar month has at most 30 days, so day 31 is refused. The empty text in this row
        // means that the wording is not compared, only that one line was printed.
        QTest::newRow("bad chart") << QStringList{u"--lunar"_s, u"1986-2-31"_s,   u"--period"_s,
                                                  u"午"_s,      u"--save-case"_s, u"新"_s}
                                   << QString();
        QTest::newRow("two library requests") << QStringList{u"--cases"_s, u"--case"_s, u"已有"_s}
                                              << u"--cases、--case 只能用其中一个。"_s;
        QTest::newRow("case with a birth")
            << kLunar + QStringList{u"--case"_s, u"已有"_s} << u"--lunar 不能与 --case 一起用。"_s;
        QTest::newRow("no such case")
            << QStringList{u"--case"_s, u"没有"_s} << u"没有名为“没有”的命例！"_s;
        QTest::newRow("delete no such case")
            << QStringList{u"--delete-case"_s, u"没有"_s} << u"没有名为“没有”的命例！"_s;
    }
    void save_refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        // Every row starts from a library holding 已有, which the rows about a taken name need and
        // the others must leave alone.
        QCOMPARE(run(kLunar + QStringList{u"--save-case"_s, u"已有"_s}).status, 0);
        const QByteArray before = run({u"--cases"_s}).out;
        const Ending ending = run(arguments);
        QCOMPARE(ending.status, 2);
        QCOMPARE(ending.out, QByteArray());
        // Counting line ends shows that one line was printed even in the row that gives no
        // wording.
        QCOMPARE(ending.err.count(u'\n'), 1);
        if (!err.isEmpty()) QCOMPARE(ending.err, err + u'\n');
        QCOMPARE(run({u"--cases"_s}).out, before);
    }

    void delete_export_import() {
        // One name is SQL text and must be stored as plain characters; another has a comma, quotes
        // and a character outside the basic plane, which the CSV must carry there and back. The
        // line break in the notes tests the same for a field.
        for (const QString& name : {u"甲"_s, u"'); DROP TABLE cases; --"_s, u"😀,\"引\""_s})
            QCOMPARE(
                run(kLunar + QStringList{u"--save-case"_s, name, u"--note"_s, u"多\n行"_s}).status,
                0);
        const QByteArray list = run({u"--cases"_s}).out;
        const QString csv = work_->filePath(u"导出.csv"_s);
        QCOMPARE(run({u"--export-cases"_s, csv}).status, 0);
        QCOMPARE(run({u"--delete-case"_s, u"甲"_s}).status, 0);
        // One line a case: of the three saved, two remain.
        QCOMPARE(run({u"--cases"_s}).out.count('\n'), 2);
        const Ending imported = run({u"--import-cases"_s, csv});
        // Rows refused for a taken name do not make the import fail, since the remaining row was
        // taken.
        QCOMPARE(imported.status, 0);
        QCOMPARE(QString::fromUtf8(imported.out), u"导入了1个命例。\n"_s);
        // The header is row 1 and the notes' line breaks do not add to the count. The refused
        // names are rows 2 and 4, which leaves row 3 for 甲 although it was saved first.
        QCOMPARE(imported.err,
                 u"以下2行没有导入：\n"
                 "第2行：已有名为“'); DROP TABLE cases; --”的命例，请换一个名称！\n"
                 "第4行：已有名为“😀,\"引\"”的命例，请换一个名称！\n"_s);
        // The imported case returns to its former place with the same line, so the list equals the
        // one taken before the deletion.
        QCOMPARE(run({u"--cases"_s}).out, list);
        // A file that is not CSV of cases: nothing taken.
        QFile other(work_->filePath(u"other.csv"_s));
        QVERIFY(other.open(QIODevice::WriteOnly));
        // Renaming one heading is enough to have the whole file refused, though its rows are
        // unchanged.
        other.write(file_bytes(csv).replace("名称", "姓名"));
        other.close();
        const Ending refused = run({u"--import-cases"_s, other.fileName()});
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.err, u"这个文件不是本程序导出的命例 CSV 文件，没有导入任何命例。\n"_s);
        QCOMPARE(run({u"--cases"_s}).out, list);
    }

    // Every request of the library on a damaged file: one line, status 1, the file as it was.
    void damaged_library_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("save") << kLunar + QStringList{u"--save-case"_s, u"新"_s};
        QTest::newRow("list") << QStringList{u"--cases"_s};
        // Without damage, this request and the deletion below would end with status 2 for an
        // unknown name; the damage is found first and gives 1.
        QTest::newRow("case") << QStringList{u"--case"_s, u"新"_s};
        QTest::newRow("delete") << QStringList{u"--delete-case"_s, u"新"_s};
        QTest::newRow("import") << QStringList{u"--import-cases"_s, u"x.csv"_s};
    }
    void damaged_library() {
        QFETCH(QStringList, arguments);
        const QByteArray junk = "这不是命例库，但它是用户的文件。\n";
        {
            // The scope closes both files, which flushes them to disk before the program starts.
            QFile file(library());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(junk);
            // A proper header with no rows, so the import has nothing wrong with its own file and
            // can only fail on the library.
            QFile csv(work_->filePath(u"x.csv"_s));
            QVERIFY(csv.open(QIODevice::WriteOnly));
            csv.write(
                "名称,历法,农历年,农历月,农历日,闰月,时辰,公历时刻,时区,经度,性别,备注,保存时间,"
                "修改时间\n");
        }
        const Ending ending = run(arguments);
        QCOMPARE(ending.status, 1);
        QCOMPARE(ending.out, QByteArray());
        QCOMPARE(ending.err, damaged_line());
        QCOMPARE(file_bytes(library()), junk);
        // A write-ahead log beside the file would show that SQLite had begun to work on it.
        QVERIFY(!QFile::exists(library() + u"-wal"_s));
    }

    // A library whose table went, or lost a column, is a failed read: one line naming the file,
    // status 1, and an export leaves its file as it was.
    void failed_read_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("arguments");
        // Crossed with the three kinds of damage below, these six requests make 18 rows. The
        // export names a file that already exists, so a failed one has something to spoil.
        const QStringList requests[] = {{u"--cases"_s},
                                        {u"--case"_s, u"甲"_s},
                                        {u"--delete-case"_s, u"甲"_s},
                                        {u"--export-cases"_s, u"good.csv"_s},
                                        {u"--import-cases"_s, u"good.csv"_s},
                                        kLunar + QStringList{u"--save-case"_s, u"乙"_s}};
        // The last kind leaves the table in place under its name, so finding the table is not
        // enough to accept the library.
        const std::pair<const char*, QString> damages[] = {
            {"renamed", u"ALTER TABLE cases RENAME TO old_cases"_s},
            {"dropped", u"DROP TABLE cases"_s},
            {"column gone", u"ALTER TABLE cases DROP COLUMN note"_s}};
        for (const auto& [tag, damage] : damages) {
            for (const QStringList& request : requests)
                QTest::addRow("%s, %s", tag, qPrintable(request.join(u' '))) << damage << request;
        }
    }
    void failed_read() {
        QFETCH(QString, damage);
        QFETCH(QStringList, arguments);
        QCOMPARE(run(kLunar + QStringList{u"--save-case"_s, u"甲"_s}).status, 0);
        QCOMPARE(run({u"--export-cases"_s, u"good.csv"_s}).status, 0);
        const QByteArray good = file_bytes(work_->filePath(u"good.csv"_s));
        // The header and one case, two line ends: the file was good before the damage, so the
        // later comparison means something.
        QVERIFY(good.count('\n') == 2);
        QVERIFY(by_hand(damage));
        // Taken after the damage, since what must stay unchanged is the damaged file.
        const QByteArray before = file_bytes(library());
        const Ending ending = run(arguments);
        QCOMPARE(ending.status, 1);
        QCOMPARE(ending.out, QByteArray());
        QCOMPARE(ending.err, damaged_line());
        // Holds for an export only if the old file is left alone until the cases have been read.
        QCOMPARE(file_bytes(work_->filePath(u"good.csv"_s)), good);
        QCOMPARE(file_bytes(library()), before);
        QVERIFY(!QFile::exists(library() + u"-wal"_s));
    }

    // Another program's database at the library's name is nobody's library: a read refuses it
    // and changes nothing of it, neither its tables, nor its mode, nor its journal.
    void foreign_database_refused() {
        // The library does not exist yet, so this statement also creates the file, as a valid
        // database without a cases table.
        QVERIFY(by_hand(u"CREATE TABLE notes (text TEXT)"_s));
        // Mode 0644 is wider than the 0600 of the program's own library, so a program that
        // tightened the mode would be noticed.
        QVERIFY(QFile::setPermissions(library(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadGroup |
                                                     QFileDevice::ReadOther));
        // Read back instead of reusing the flags just set, because Qt adds the current user's
        // flags to what it reports.
        const QFileDevice::Permissions mode = QFile::permissions(library());
        const QByteArray before = file_bytes(library());
        for (const QStringList& arguments :
             {QStringList{u"--cases"_s}, kLunar + QStringList{u"--save-case"_s, u"乙"_s}}) {
            const Ending ending = run(arguments);
            QCOMPARE(ending.status, 1);
            QCOMPARE(
                ending.err,
                u"文件 %1 不是本程序的命例库，程序没有改动它；命例库暂不能用。\n"_s.arg(library()));
        }
        QCOMPARE(file_bytes(library()), before);
        QCOMPARE(QFile::permissions(library()), mode);
        // Hidden files are listed too, so a journal or temporary file left beside the database
        // fails here.
        QCOMPARE(QDir(work_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"cases.sqlite"_s});
    }

    // A request that only reads makes no library where there is none.
    void reads_make_nothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // Having no library counts as having no cases: a list or an export of nothing succeeds
        // with 0, while a request for a named case ends with 2 because the name is not found.
        QTest::newRow("list") << QStringList{u"--cases"_s} << 0;
        QTest::newRow("case") << QStringList{u"--case"_s, u"甲"_s} << 2;
        QTest::newRow("delete") << QStringList{u"--delete-case"_s, u"甲"_s} << 2;
        // Goes to standard output, so the export has no file of its own to make and the folder
        // must stay empty.
        QTest::newRow("export") << QStringList{u"--export-cases"_s, u"-"_s} << 0;
    }
    void reads_make_nothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QCOMPARE(run(arguments).status, status);
        // Folders and hidden entries count as well, so a data folder or a lock file would fail the
        // test.
        QCOMPARE(
            QDir(work_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    // The export follows the rules of the reading's files: "-" is standard output, a link to a
    // file not there yet stays a link, and a new file is its owner's alone.
    void export_like_the_reading_files() {
        QCOMPARE(run(kLunar + QStringList{u"--save-case"_s, u"甲"_s}).status, 0);
        const Ending out = run({u"--export-cases"_s, u"-"_s});
        QCOMPARE(out.status, 0);
        QVERIFY(out.out.startsWith("名称,历法,"));
        // The header and one case, each ended by CR LF.
        QCOMPARE(out.out.count("\r\n"), 2);
        QVERIFY(!QFile::exists(work_->filePath(u"-"_s)));

        QVERIFY(QDir(work_->path()).mkdir(u"out"_s));
        // The target is relative to the link's own folder and does not exist yet. Replacing the
        // link by a new file would leave out/ empty, which the checks below would show.
        QVERIFY(QFile::link(u"out/命例.csv"_s, work_->filePath(u"link.csv"_s)));
        QCOMPARE(run({u"--export-cases"_s, u"link.csv"_s}).status, 0);
        QVERIFY(QFileInfo(work_->filePath(u"link.csv"_s)).isSymLink());
        QCOMPARE(file_bytes(work_->filePath(u"out/命例.csv"_s)), out.out);
        const QFileDevice::Permissions owner_only = QFileDevice::ReadOwner |
                                                    QFileDevice::WriteOwner |
                                                    QFileDevice::ReadUser | QFileDevice::WriteUser;
        QCOMPARE(QFile::permissions(work_->filePath(u"out/命例.csv"_s)), owner_only);
        // The child inherits the umask. With 0 nothing is masked away, so the mode found below is
        // the one the program asked for. The old value is put back before the checks, because a
        // failing check leaves the function.
        const mode_t umask_was = ::umask(0);
        const Ending open_umask = run({u"--export-cases"_s, u"open.csv"_s});
        ::umask(umask_was);
        QCOMPARE(open_umask.status, 0);
        QCOMPARE(QFile::permissions(work_->filePath(u"open.csv"_s)), owner_only);
    }

    // Input that is no file of cases, or too big a row, is refused in one line, status 2.
    void strange_input_refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        // Reading this device would not come to an end, so the kind of file has to be checked
        // before its contents are read.
        QTest::newRow("endless device") << QStringList{u"--import-cases"_s, u"/dev/zero"_s}
                                        << u"/dev/zero 不是普通文件，没有导入任何命例。"_s;
        // The message gives the code point as U+202E and not the character, which would reverse
        // the text around it on a terminal.
        QTest::newRow("bidi override in a name")
            << kLunar + QStringList{u"--save-case"_s, u"张\u202E三"_s}
            << u"命例名称不能含有双向控制符或零宽字符（U+202E）！"_s;
        QTest::newRow("noncharacter in a name")
            << kLunar + QStringList{u"--save-case"_s, u"张\uFFFE"_s}
            << u"命例名称不能含有 Unicode 非字符（U+FFFE）！"_s;
        QTest::newRow("noncharacter in a note")
            << kLunar + QStringList{u"--save-case"_s, u"张"_s, u"--note"_s, u"\uFFFF"_s}
            << u"备注不能含有 Unicode 非字符（U+FFFF）！"_s;
    }
    void strange_input_refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        const Ending ending = run(arguments);
        QCOMPARE(ending.status, 2);
        QCOMPARE(ending.err, err + u'\n');
        // The input is refused before a library is created for it.
        QVERIFY(!QFile::exists(library()));
    }

    // Rows whose names the library has: with --skip-existing they are skipped and counted, and
    // the option goes with --import-cases alone.
    void skip_existing() {
        QCOMPARE(run(kLunar + QStringList{u"--save-case"_s, u"甲"_s}).status, 0);
        QCOMPARE(run(kLunar + QStringList{u"--save-case"_s, u"乙"_s}).status, 0);
        QCOMPARE(run({u"--export-cases"_s, u"two.csv"_s}).status, 0);
        // The file still holds 甲 and 乙 while the library keeps 甲 alone, so the import below takes
        // one and skips one.
        QCOMPARE(run({u"--delete-case"_s, u"乙"_s}).status, 0);
        const Ending skipped = run({u"--import-cases"_s, u"two.csv"_s, u"--skip-existing"_s});
        QCOMPARE(skipped.status, 0);
        QCOMPARE(QString::fromUtf8(skipped.out),
                 u"导入了1个命例，跳过了1个名称已在命例库中的命例。\n"_s);
        // Without the option each taken name gets its own line on standard error; here they appear
        // only in the count.
        QCOMPARE(skipped.err, QString());
        // The first import put 乙 back, so now both rows are skipped and the count goes from 1 and
        // 1 to 0 and 2.
        const Ending again = run({u"--import-cases"_s, u"two.csv"_s, u"--skip-existing"_s});
        QCOMPARE(QString::fromUtf8(again.out),
                 u"导入了0个命例，跳过了2个名称已在命例库中的命例。\n"_s);
        const Ending alone = run({u"--cases"_s, u"--skip-existing"_s});
        QCOMPARE(alone.status, 2);
        QCOMPARE(alone.err, u"--skip-existing 只能与 --import-cases 一起用。\n"_s);
    }

    // An argument that is not UTF-8 would read as U+FFFD, and two names as one: refused in one
    // line, before anything is read or made.
    void argument_not_utf8() {
        // Does not use run, because QProcess takes its arguments as QString and would encode them
        // properly; the malformed bytes have to come from a shell.
        QProcess program;
        program.setWorkingDirectory(work_->path());
        // The shell puts the two bytes of an unfinished character after 张.
        const QString script = QString::fromUtf8(
            R"sh(exec "$0" --lunar 1986-4-24 --period 午 --save-case "张$(printf '\344\275')")sh");
        // After the script, sh -c takes the next argument as $0, which is how the script gets the
        // program's path. Through exec the program replaces the shell, so the exit code read below
        // is its own.
        program.start(u"/bin/sh"_s, {u"-c"_s, script, QStringLiteral(VARNEL_PROGRAM)});
        QVERIFY(program.waitForFinished(60'000));
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        // The octal bytes 344 and 275 begin a three-byte character whose last byte is absent; the
        // message shows one U+FFFD for each of the two.
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
                 u"参数“张\uFFFD\uFFFD”不是有效的 UTF-8 文字。\n"_s);
        QVERIFY(!QFile::exists(library()));
    }

    // On a full disk the library is read as ever; what would write says the disk is full,
    // status 1, and leaves the library as it was.
    void full_disk() {
        test_support::SmallFileSystem disk("1m");
        if (!disk.mounted()) QSKIP(qPrintable(disk.skip_reason()));
        // Puts only the library on the small disk. Relative names still lead to the work folder,
        // so the CSV files do not need room there.
        const QStringList in_disk{u"--data-dir"_s, disk.folder()};
        QCOMPARE(run(in_disk + kLunar + QStringList{u"--save-case"_s, u"甲"_s}).status, 0);
        QCOMPARE(run(in_disk + QStringList{u"--export-cases"_s, u"good.csv"_s}).status, 0);
        QFile::rename(work_->filePath(u"good.csv"_s), work_->filePath(u"import.csv"_s));
        QByteArray other = file_bytes(work_->filePath(u"import.csv"_s));
        // The row must name a case the library lacks; otherwise the import would refuse it as a
        // taken name without needing to write.
        other.replace("甲,", "乙,");
        QFile file(work_->filePath(u"import.csv"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(other) == other.size());
        file.close();
        const QString path = disk.path(u"cases.sqlite"_s);
        const QByteArray before = file_bytes(path);
        // Filled only after the library was made and its bytes were read, so that the first save
        // has room.
        QVERIFY(disk.fill());
        // Taken after filling, so the list includes whatever file took up the space.
        const QStringList files = QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden);

        const Ending list = run(in_disk + QStringList{u"--cases"_s});
        QCOMPARE(list.status, 0);
        QVERIFY(list.out.startsWith("甲\t"));
        QCOMPARE(run(in_disk + QStringList{u"--case"_s, u"甲"_s}).status, 0);
        // Deleting is among them: although it removes data, it has to write to the library and
        // needs room for that.
        for (const QStringList& write : {kLunar + QStringList{u"--save-case"_s, u"乙"_s},
                                         QStringList{u"--import-cases"_s, u"import.csv"_s},
                                         QStringList{u"--delete-case"_s, u"甲"_s}}) {
            const Ending ending = run(in_disk + write);
            QCOMPARE(ending.status, 1);
            // Only the end is compared, which leaves the message free to begin with something
            // else.
            QVERIFY2(ending.err.endsWith(u"磁盘已满，命例库写入失败！\n"_s),
                     qPrintable(ending.err));
        }
        QCOMPARE(file_bytes(path), before);
        QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), files);
    }

    // The data folder the program makes holds the library and the password: its owner's alone.
    void new_data_folder_is_the_owners() {
        const QByteArray xdg = qgetenv("XDG_DATA_HOME");
        // The child copies the test's environment, so the variable is set here for the one run.
        qputenv("XDG_DATA_HOME", QFile::encodeName(work_->filePath(u"xdg"_s)));
        const Ending ending = run({u"--user-data"_s, u"--cases"_s});
        qputenv("XDG_DATA_HOME", xdg);
        // qgetenv gives a null array for an unset variable, and the qputenv above has turned that
        // into an empty one; removing it restores the difference between unset and empty.
        if (xdg.isNull()) qunsetenv("XDG_DATA_HOME");
        QCOMPARE(ending.status, 0);
        const QString folder = work_->filePath(u"xdg/varnel"_s);
        // The mask drops the flags for the current user, which Qt reports beside the owner's, and
        // leaves mode 0700 to compare.
        QCOMPARE(QFile::permissions(folder) & ~QFileDevice::Permissions(0x0f00),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Listing makes the data folder but not the library in it.
        QVERIFY(!QFile::exists(folder + u"/cases.sqlite"_s));
    }

    // The log speaks only when asked, and then names the file it refused beside the user's line.
    void log_when_asked() {
        QFile file(library());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("这不是命例库\n");
        file.close();
        const QString line = damaged_line();
        // With no logging rule set by the test, the user's line must be the whole of standard
        // error.
        QCOMPARE(run({u"--cases"_s}).err, line);
        qputenv("QT_LOGGING_RULES", "varnel.*=true");
        const Ending logged = run({u"--cases"_s});
        // Removed before the checks, since a failing one leaves the function and would pass the
        // rule on to later tests.
        qunsetenv("QT_LOGGING_RULES");
        QCOMPARE(logged.status, 1);
        // The pattern starts with a line end, so it matches the log entry only at the start of a
        // line with another before it.
        QVERIFY2(logged.err.contains(u"\nvarnel.cases: library refused: %1"_s.arg(library())),
                 qPrintable(logged.err));
        QVERIFY(logged.err.endsWith(line));
    }

    // The password comes before the library is touched: a wrong one lists nothing, saves
    // nothing and makes no file.
    void guard_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("list") << QStringList{u"--cases"_s};
        QTest::newRow("save") << kLunar + QStringList{u"--save-case"_s, u"新"_s};
        QTest::newRow("case") << QStringList{u"--case"_s, u"新"_s};
        QTest::newRow("export") << QStringList{u"--export-cases"_s, u"out.csv"_s};
    }
    void guard() {
        QFETCH(QStringList, arguments);
        // Without this file the program would not ask for a password, and the input below would go
        // unread.
        QVERIFY(console_test::guard_on(work_->path(), kPassword));
        const Ending wrong = run(arguments, "secret43\n");
        // Status 3 keeps a wrong password apart from a refused request, 2, and a failed library,
        // 1.
        QCOMPARE(wrong.status, 3);
        // The prompt goes to standard error, so standard output holds nothing but the result.
        QCOMPARE(wrong.err, u"请输入密码：\n密码输入错误！\n"_s);
        QCOMPARE(wrong.out, QByteArray());
        QVERIFY(!QFile::exists(library()));
        QVERIFY(!QFile::exists(work_->filePath(u"out.csv"_s)));
        // Runs the same save whatever the row, to show that the right password opens the way the
        // wrong one left shut.
        const Ending right =
            run(kLunar + QStringList{u"--save-case"_s, u"新"_s}, kPassword.toUtf8() + "\n");
        QCOMPARE(right.status, 0);
        QCOMPARE(QString::fromUtf8(right.out), kChart);
        // The password is asked for again, as each run is a process of its own and remembers
        // nothing.
        const Ending list = run({u"--cases"_s}, kPassword.toUtf8() + "\n");
        QCOMPARE(list.err, u"请输入密码：\n"_s);
        QVERIFY(list.out.startsWith("新\t"));
    }
};

// Needs no window system in the test itself, as it creates a QCoreApplication; the program under
// test runs in its own process.
QTEST_GUILESS_MAIN(TestCaseCommand)
#include "tst_case_command.moc"
