/*
 * Qt Test suite that checks a store of birth cases against a real database in a temporary folder:
 * what it saves and reads back, which names and notes it refuses, and what it reports when the
 * file is damaged, foreign, locked or cannot be written. Each test starts from a fresh folder,
 * drives the library through saves, lookups and changes, and then looks at the result again
 * through the library, through a second connection or as raw file bytes. Tests that must look at
 * or prepare the file build a Library on the folder directly, while tests of behaviour alone go
 * through case_backend, which can also stand on a server. Many tests close the library at the end
 * of an inner block before they inspect the file or reopen it, and that order matters, because an
 * open connection may still hold WAL files.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "cases/case_row.h"
#include "cases/columns.h"
#include "cases/library.h"
#include "cases/schema.h"
#include "tests/cases/case_backend.h"
#include "tests/cases/case_fixture.h"
#include "tests/support/full_disk.h"

using namespace Qt::StringLiterals;
using namespace varnel;
using cases::Library;
using Kind = cases::Error::Kind;

// Qt Test calls the private slots one by one, and a slot whose name ends in _data supplies the
// rows for the slot of the same name without it. QCOMPARE and QVERIFY return from the running slot
// when they fail, so the lines after them may rely on what they checked.
class TestCaseLibrary : public QObject {
    Q_OBJECT

private:
    // Has to be the same name that Library uses inside its folder, because tests plant files here
    // and expect the library to open them.
    QString library_path() const { return dir_->filePath(u"cases.sqlite"_s); }

    // The names in the temporary folder, the library's WAL files among them.
    QStringList folder_files() const {
        // Hidden and System widen the listing so that a stray journal, dot file or dangling link
        // would show up too. Sorting by name lets the result be compared directly with a literal
        // list.
        return QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Owned for one test at a time: assigning a new folder in init destroys the previous one,
    // which deletes its contents.
    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    // Qt Test runs this before each test function and before each data row, so no row sees a file
    // left by another.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // An empty answer means the backend is ready; other text is the reason for skipping, and a
        // skip here also skips the test that was about to run.
        if (const QString why = case_backend::fresh(); !why.isEmpty()) QSKIP(qPrintable(why));
    }

    // Reading makes nothing; the first save makes the file, its owner's alone, in WAL mode.
    void new_library_is_made_by_the_first_save() {
        // Constructing the library and reading from it come before the folder check on purpose:
        // neither may create the file.
        Library library(dir_->path());
        QCOMPARE(library.state(), Library::State::Ready);
        QVERIFY(library.all()->isEmpty());
        QCOMPARE(library.find(u"张三"_s).error().kind, Kind::NoSuchCase);
        QCOMPARE(folder_files(), QStringList());
        cases::Case c = case_fixture::lunar_case(u"张三"_s);
        // The changing calls return an error or nothing, and message_of turns nothing into empty
        // text, so comparing with QString() means success. The reading calls work the other way
        // round: a true result holds the data and a false one holds the error.
        QCOMPARE(cases::message_of(library.save(c)), QString());
        // Qt reports the owner's rights and the current user's rights as separate flags, so a file
        // of one's own shows both pairs. The comparison is exact, so any right for the group or
        // for others fails it.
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
        // The inner block has already destroyed the query. This drops the last handle to the
        // connection, without which removeDatabase warns that the connection is still in use.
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
        // 120 UTF-16 units, but 360 bytes in UTF-8, since this character takes three bytes. A
        // width counted in bytes would cut it short.
        QTest::newRow("120 characters") << QString(120, u'命');
        // Both signs are wildcards in an SQL LIKE pattern; here they are plain characters of the
        // name.
        QTest::newRow("percent and underscore") << u"100%_a"_s;
        // The joiner of an emoji sequence is no hiding space.
        QTest::newRow("family emoji") << u"一家👨\u200D👩\u200D👧"_s;
        QTest::newRow("right-to-left text") << u"שלום 张三"_s;
    }
    void awkward_names() {
        QFETCH(QString, name);
        {
            // This library is closed at the end of the block, so the lookup further down reads
            // from storage and not from anything the first object might have kept in memory.
            auto library = case_backend::open(dir_->path());
            cases::Case c = case_fixture::lunar_case(name);
            QCOMPARE(cases::message_of(library->save(c)), QString());
            // save takes the case by reference and fills in the id given by the database.
            QVERIFY(c.id > 0);
            // A second case makes the lookup choose between rows, and the count of 2 at the end
            // shows that neither save disturbed the other.
            cases::Case other = case_fixture::gregorian_case(u"另一个"_s);
            QCOMPARE(cases::message_of(library->save(other)), QString());
        }
        auto library = case_backend::open(dir_->path());
        const auto found = library->find(name);
        QVERIFY(found);
        QCOMPARE(found->name, name);
        // The fixture is built again from the same name to get the expected note, which also shows
        // that the name did not spill into the neighbouring column.
        QCOMPARE(found->note, case_fixture::lunar_case(name).note);
        QCOMPARE(library->all()->size(), 2);
    }

    void names_refused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // An empty name and a name of blanks give the same message, because blanks around a name
        // do not count as part of it.
        QTest::newRow("empty") << QString() << u"命例名称不能为空！"_s;
        QTest::newRow("blanks") << u"   "_s << u"命例名称不能为空！"_s;
        QTest::newRow("tab") << u"张\t三"_s << u"命例名称只能是一行文字，不能含制表符或换行！"_s;
        QTest::newRow("line end") << u"张\n三"_s
                                  << u"命例名称只能是一行文字，不能含制表符或换行！"_s;
        QTest::newRow("line separator")
            << u"张\u2028三"_s << u"命例名称只能是一行文字，不能含制表符或换行！"_s;
        // The placeholder takes the code point that was found, so the message tells the user which
        // invisible character to look for.
        const QString hiding = u"命例名称不能含有双向控制符或零宽字符（%1）！"_s;
        QTest::newRow("right-to-left override") << u"张\u202E三"_s << hiding.arg(u"U+202E"_s);
        QTest::newRow("left-to-right embedding") << u"\u202A张三"_s << hiding.arg(u"U+202A"_s);
        // Two refused characters in one name: the message names the first, U+2066, and not the
        // closing U+2069.
        QTest::newRow("isolate") << u"张\u2066三\u2069"_s << hiding.arg(u"U+2066"_s);
        QTest::newRow("pop isolate") << u"张\u2069三"_s << hiding.arg(u"U+2069"_s);
        QTest::newRow("zero-width space") << u"张\u200B三"_s << hiding.arg(u"U+200B"_s);
        QTest::newRow("word joiner") << u"张\u2060三"_s << hiding.arg(u"U+2060"_s);
        QTest::newRow("byte order mark") << u"\uFEFF张三"_s << hiding.arg(u"U+FEFF"_s);
        const QString noncharacter = u"命例名称不能含有 Unicode 非字符（%1）！"_s;
        QTest::newRow("U+FFFE") << u"张\uFFFE"_s << noncharacter.arg(u"U+FFFE"_s);
        QTest::newRow("U+FFFF") << u"张\uFFFF"_s << noncharacter.arg(u"U+FFFF"_s);
        QTest::newRow("U+FDD0") << u"\uFDD0张"_s << noncharacter.arg(u"U+FDD0"_s);
        // This one lies above U+FFFF, so a QString holds it as the surrogate pair D83F DFFE. The
        // check has to join the pair before testing it; looking at single units would find no
        // noncharacter and could not print U+1FFFE.
        QTest::newRow("U+1FFFE") << u"张"_s + QString::fromUcs4(U"\U0001FFFE")
                                 << noncharacter.arg(u"U+1FFFE"_s);
    }
    void names_refused() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        auto library = case_backend::open(dir_->path());
        cases::Case c = case_fixture::lunar_case(name);
        QCOMPARE(cases::message_of(library->save(c)), message);
        // A refusal must come before anything is stored, so the library stays empty after each
        // row.
        QVERIFY(library->all()->isEmpty());
    }

    // A note keeps every character but the noncharacters, which a file would not keep.
    void note_with_a_noncharacter_refused() {
        auto library = case_backend::open(dir_->path());
        cases::Case c = case_fixture::lunar_case(u"张三"_s);
        c.note = u"备注\uFFFF"_s;
        const auto refused = library->save(c);
        QCOMPARE(cases::message_of(refused), u"备注不能含有 Unicode 非字符（U+FFFF）！"_s);
        QCOMPARE(refused->kind, Kind::BadText);
        // The direction override and the zero-width space are refused in a name but allowed in a
        // note.
        c.note = u"备注\u202E\u200B"_s;
        QCOMPARE(cases::message_of(library->save(c)), QString());
        // Changing a note applies the same rule as saving one. The read that follows shows the
        // earlier note still in place after the refusal.
        QCOMPARE(cases::message_of(library->set_note(c.id, u"\uFDEF"_s)),
                 u"备注不能含有 Unicode 非字符（U+FDEF）！"_s);
        QCOMPARE(library->find(u"张三"_s)->note, u"备注\u202E\u200B"_s);
    }

    void duplicate_keeps_the_old_case() {
        auto library = case_backend::open(dir_->path());
        // The first case has a lunar birth and the later attempts a Gregorian one, so the type of
        // the stored birth tells at the end which of them was kept.
        cases::Case first = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(library->save(first)), QString());
        // Blanks around a name are not part of it, so they make no second case of it.
        for (const QString& name : {u"张三"_s, u" 张三 "_s}) {
            // For the padded name the message quotes 张三 without its blanks, so the name is trimmed
            // before it is compared and reported.
            cases::Case second = case_fixture::gregorian_case(name);
            QCOMPARE(cases::message_of(library->save(second)),
                     u"已有名为“张三”的命例，请换一个名称！"_s);
        }
        const auto kept = library->find(u"张三"_s);
        QVERIFY(kept);
        QVERIFY(std::holds_alternative<engine::LunarBirth>(kept->birth));
        QCOMPARE(library->all()->size(), 1);
    }

    void birth_and_times_read_back() {
        auto library = case_backend::open(dir_->path());
        cases::Case lunar = case_fixture::lunar_case(u"农历"_s);
        cases::Case gregorian = case_fixture::gregorian_case(u"公历"_s);
        QCOMPARE(cases::message_of(library->save(lunar)), QString());
        QCOMPARE(cases::message_of(library->save(gregorian)), QString());
        const auto lunar_back = library->find(u"农历"_s);
        const auto gregorian_back = library->find(u"公历"_s);
        QVERIFY(lunar_back && gregorian_back);
        QCOMPARE(std::get<engine::LunarBirth>(lunar_back->birth),
                 std::get<engine::LunarBirth>(lunar.birth));
        QCOMPARE(lunar_back->sex, std::optional(engine::Sex::Female));
        // The time must survive storage without loss, and a case that was never edited has a last
        // change equal to its save time.
        QCOMPARE(lunar_back->saved_at, lunar.saved_at);
        QCOMPARE(lunar_back->changed_at, lunar.saved_at);
        const auto& moment = std::get<engine::BirthMoment>(gregorian_back->birth);
        QCOMPARE(moment.date, QDate(1986, 6, 1));
        QCOMPARE(moment.time, QTime(12, 30));
        QCOMPARE(moment.zone, u"Asia/Shanghai"_s);
        // The optional is compared with plain equality and no tolerance, so the longitude must
        // come back as the same double that went in.
        QCOMPARE(moment.longitude, std::optional(116.4));
        // A sex that was not given must read back as absent and not turn into one of the two
        // values.
        QCOMPARE(gregorian_back->sex, std::nullopt);
        QCOMPARE(cases::birth_text(gregorian_back->birth),
                 u"公历1986-06-01 12:30 Asia/Shanghai 真太阳时 东经116.40"_s);
        // The chart is calculated from the birth that was read back, so a field lost in storage
        // that matters to the calculation would show here as different pillars.
        QCOMPARE(engine::result_line(cases::chart_of(lunar_back->birth).record.chart),
                 u"丙寅  癸巳  丙子  甲午  虎"_s);
    }

    void rename_note_and_remove() {
        auto library = case_backend::open(dir_->path());
        cases::Case a = case_fixture::lunar_case(u"甲"_s);
        cases::Case b = case_fixture::lunar_case(u"乙"_s);
        QCOMPARE(cases::message_of(library->save(a)), QString());
        QCOMPARE(cases::message_of(library->save(b)), QString());
        // Two refusals come first, a taken name and an empty one. The successful rename after them
        // shows that a failed change does not block the next.
        const auto taken = library->rename(a.id, u"乙"_s);
        QCOMPARE(cases::message_of(taken), u"已有名为“乙”的命例，请换一个名称！"_s);
        QCOMPARE(taken->kind, Kind::NameTaken);
        const auto empty = library->rename(a.id, u""_s);
        QCOMPARE(cases::message_of(empty), u"命例名称不能为空！"_s);
        QCOMPARE(empty->kind, Kind::NameRefused);
        QCOMPARE(cases::message_of(library->rename(a.id, u"丙"_s)), QString());
        QCOMPARE(cases::message_of(library->set_note(a.id, u"新的备注"_s)), QString());
        const auto renamed = library->find(u"丙"_s);
        QVERIFY(renamed);
        QCOMPARE(renamed->note, u"新的备注"_s);
        // Not a strict comparison, because the save and the edits can fall within the same clock
        // tick.
        QVERIFY(renamed->changed_at >= renamed->saved_at);
        QCOMPARE(library->find(u"甲"_s).error().kind, Kind::NoSuchCase);
        QCOMPARE(library->find(u"甲"_s).error().message, u"没有名为“甲”的命例！"_s);
        QCOMPARE(cases::message_of(library->remove(b.id)), QString());
        // Removing the same id twice is reported as an error and not passed over silently, so a
        // caller learns that the case was already gone.
        const auto gone = library->remove(b.id);
        QCOMPARE(cases::message_of(gone), u"这个命例已不在命例库中！"_s);
        QCOMPARE(gone->kind, Kind::NoSuchCase);
        QCOMPARE(library->all()->size(), 1);
    }

    // The list reads of each case what the whole case gives it, by name, rows written by hand
    // included: tags not as the library writes them, or refused; no saved chart; a last change
    // that is no time; a revision that is no number. The cases of some ids are read whole.
    void listing_reads_what_all_reads() {
        auto library = case_backend::open(dir_->path());
        cases::Case lunar = case_fixture::lunar_case(u"农历"_s);
        lunar.tags = {u"家人"_s, u"2024"_s};
        cases::Case gregorian = case_fixture::gregorian_case(u"公历"_s);
        QCOMPARE(cases::message_of(library->save(lunar)), QString());
        QCOMPARE(cases::message_of(library->save(gregorian)), QString());
        QCOMPARE(cases::message_of(library->set_note(gregorian.id, u"两行\n备注"_s)), QString());
        // Rows can be written by hand only into the SQLite file. On a server this part is left
        // out, which is why the expected count below is 2 there and 3 here.
        if (!case_backend::on_server()) {
            case_fixture::write_by_hand(
                library_path(),
                {u"UPDATE cases SET tags = ' b，a,,b ' WHERE name = '农历'"_s,
                 u"INSERT INTO cases (name, kind, note, saved_at, changed_at, tags, revision) "
                 "VALUES ('手写', 'lunar', '', 1000, 'later', 'x' || char(9) || 'y', 'two')"_s});
        }
        const auto all = library->all();
        const auto listed = library->listing();
        QVERIFY(all && listed);
        // The expected list is derived from the whole cases, so this test fails if the shorter
        // read of the listing ever interprets a column differently from the full read.
        QList<cases::ListedCase> expected;
        for (const cases::Case& c : *all) expected.append(cases::listed_of(c));
        QCOMPARE(listed->size(), case_backend::on_server() ? 2 : 3);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // The single fields are compared before the whole entry because QCOMPARE prints both
            // values, while the final check only says that something differs.
            QCOMPARE(listed->at(i).name, expected.at(i).name);
            QCOMPARE(listed->at(i).tags, expected.at(i).tags);
            QCOMPARE(listed->at(i).changed_at, expected.at(i).changed_at);
            QVERIFY(listed->at(i) == expected.at(i));
        }
        if (!case_backend::on_server()) {
            // 公历, 农历, 手写: by the code points of their names.
            QCOMPARE(listed->at(1).tags, u"b,a"_s);
            // The tag written by hand contains a tab, so it is refused and reads as no tags,
            // without making the row unreadable.
            QCOMPARE(listed->at(2).tags, QString());
            QCOMPARE(listed->at(2).pillars, std::nullopt);
            // The stored last change is the word 'later', so the save time of 1000 ms stands in
            // for it.
            QCOMPARE(listed->at(2).changed_at.toMSecsSinceEpoch(), 1000);
        }
        // The sum of both ids plus 100 is larger than either, so it matches no case: with ids 1
        // and 2 it asks for 103. An unknown id is left out of the answer and is not an error.
        const auto found = library->find_ids({gregorian.id, lunar.id + gregorian.id + 100});
        QVERIFY(found);
        QCOMPARE(found->size(), 1);
        QCOMPARE(found->first().note, u"两行\n备注"_s);
        // The save gave revision 1 and the one change of the note raised it to 2.
        QCOMPARE(found->first().revision, 2);
    }

    // The library reads its columns by name: a table another program made with the same columns
    // in another order reads as the program's own.
    void columns_read_by_name() {
        // The INSERT names no columns, so its values follow this shuffled order: 2000 is the last
        // change and the final 7 is the id. Code reading by position in the usual order would take
        // 2000 for the id.
        case_fixture::write_by_hand(
            library_path(),
            {u"CREATE TABLE cases (changed_at INTEGER NOT NULL, note TEXT NOT NULL, sex TEXT, "
             "longitude REAL, zone TEXT, moment TEXT, period TEXT, leap INTEGER, "
             "lunar_day INTEGER, lunar_month INTEGER, lunar_year INTEGER, kind TEXT NOT NULL, "
             "name TEXT NOT NULL UNIQUE, saved_at INTEGER NOT NULL, id INTEGER PRIMARY KEY)"_s,
             u"INSERT INTO cases VALUES (2000, '备注', '女', NULL, NULL, NULL, '午', 0, 24, 4, "
             "1986, 'lunar', '张三', 1000, 7)"_s,
             u"PRAGMA user_version = 1"_s});
        Library library(dir_->path());
        const auto found = library.find(u"张三"_s);
        QVERIFY(found);
        QCOMPARE(found->id, 7);
        QCOMPARE(cases::birth_text(found->birth), u"农历1986年4月24日 午时"_s);
        QCOMPARE(found->sex, std::optional(engine::Sex::Female));
        QCOMPARE(found->note, u"备注"_s);
        QCOMPARE(found->saved_at.toMSecsSinceEpoch(), 1000);
        QCOMPARE(found->changed_at.toMSecsSinceEpoch(), 2000);
        // This table is marked as version 1 and has no tags or revision column, yet a new case
        // must still be saved into it and read back.
        cases::Case c = case_fixture::gregorian_case(u"李四"_s);
        QCOMPARE(cases::message_of(library.save(c)), QString());
        QCOMPARE(cases::birth_text(library.find(u"李四"_s)->birth), cases::birth_text(c.birth));
    }

    // Every name and heading is the column table's own, once, and each entry is found by its
    // column.
    void column_table() {
        QSet<QString> sql_names, headings;
        for (const cases::ColumnInfo& column : cases::columns()) {
            // Compares addresses and not contents: info must hand out the very entry of the table,
            // so an entry filed under the wrong column is caught.
            QCOMPARE(&cases::info(column.column), &column);
            sql_names.insert(column.sql);
            // The key column is left out of the headings, which is why one fewer is expected
            // below. The sets swallow duplicates, so a repeated name or heading makes a count fall
            // short.
            if (column.type != cases::ValueType::Key) headings.insert(column.heading);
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
        // Done through another connection after the library has opened and checked the file, so
        // the failure can only appear at the next query.
        case_fixture::write_by_hand(library_path(), {u"ALTER TABLE cases RENAME TO old_cases"_s});
        const auto all = library.all();
        QVERIFY(!all);
        QCOMPARE(all.error().kind, Kind::Unreadable);
        QCOMPARE(all.error().message,
                 u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。"_s.arg(
                     library_path()));
        // A lookup must report the failed read as well; NoSuchCase here would tell the user that
        // the case does not exist.
        QCOMPARE(library.find(u"张三"_s).error().kind, Kind::Unreadable);
    }

    // The log is silent by default; turned on, it names the failed query and the driver's words.
    void failed_query_is_logged() {
        Library library(dir_->path());
        cases::Case c = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(library.save(c)), QString());
        case_fixture::write_by_hand(library_path(), {u"DROP TABLE cases"_s});
        // From here on any warning with text fails the test, so the first failed read proves that
        // the category is silent by default.
        QTest::failOnWarning(QRegularExpression(u"."_s));
        QVERIFY(!library.all());
        QLoggingCategory::setFilterRules(u"varnel.cases=true"_s);
        // Claims the one warning that is now wanted, and fails the test if that warning does not
        // come.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^query failed: SELECT .* no such table"_s));
        QVERIFY(!library.all());
        // Filter rules apply to the whole process, so they are cleared for the tests that run
        // afterwards.
        QLoggingCategory::setFilterRules(QString());
    }

    // A file the library cannot read keeps every byte, and no library is made over it.
    void damaged_file_left_alone_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("这不是数据库\n");
        QTest::newRow("zeros") << QByteArray(8192, '\0').replace(0, 1, "x");
        // The length of 16 is given so that the closing zero byte, which belongs to SQLite's file
        // signature, is kept. With the 4080 filler bytes the file is 4096 bytes long: a valid
        // signature followed by nonsense.
        QByteArray header("SQLite format 3\0", 16);
        QTest::newRow("header only") << header + QByteArray(4080, '\x55');
    }
    void damaged_file_left_alone() {
        QFETCH(QByteArray, bytes);
        {
            // The block closes the file, so the bytes are on disk before the library opens it.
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
        // An unusable library answers a save with the same problem it found at opening, and does
        // not try the file again as if it were new.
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
            // Enough cases to spread the table over many pages, so that the overwritten part is
            // certain to be in use.
            for (int i = 0; i < 300; ++i) {
                cases::Case c = case_fixture::lunar_case(u"命例%1"_s.arg(i));
                QCOMPARE(cases::message_of(library.save(c)), QString());
            }
        }
        // Read only after the library has closed, when the contents of the WAL file have been
        // moved into the main file.
        QByteArray bytes = case_fixture::file_bytes(library_path());
        QVERIFY(bytes.size() > 4 * 4096);
        // Covers bytes 4104 to 8199: with pages of 4096 bytes, page 2 from its ninth byte on and
        // the first 8 bytes of page 3. Page 1 with the file header stays whole, and the length
        // does not change.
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

    // Databases that are not this program's library, or no longer whole: refused in one line
    // and left exactly as they were, mode and journal included, with no WAL file beside them.
    void refused_database_left_alone_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString damaged =
            u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。"_s;
        const QString foreign = u"文件 %1 不是本程序的命例库，程序没有改动它；命例库暂不能用。"_s;
        const QString newer =
            u"命例库文件 %1 由较新版本的程序写成，程序没有改动它；命例库暂不能用。"_s;
        const QString wal = u"PRAGMA journal_mode=WAL"_s;
        // Tables of the first version marked as of today's: what is missing is missing now.
        const QString library_now = u"PRAGMA user_version = %1"_s.arg(cases::kSchemaVersion);
        const QString cases_table =
            u"CREATE TABLE cases (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, kind TEXT "
            "NOT NULL, lunar_year INTEGER, lunar_month INTEGER, lunar_day INTEGER, leap INTEGER, "
            "period TEXT, moment TEXT, zone TEXT, longitude REAL, sex TEXT, note TEXT NOT NULL, "
            "saved_at INTEGER NOT NULL, changed_at INTEGER NOT NULL)"_s;
        QTest::newRow("newer") << QStringList{u"CREATE TABLE later (x)"_s,
                                              u"PRAGMA user_version = 99"_s}
                               << int(Kind::Newer) << newer;
        // The rows in WAL mode matter because merely opening such a database can create files
        // beside it or change it when it is closed.
        QTest::newRow("newer, WAL")
            << QStringList{wal, u"CREATE TABLE later (x)"_s, u"PRAGMA user_version = 99"_s}
            << int(Kind::Newer) << newer;
        QTest::newRow("another program's")
            << QStringList{u"CREATE TABLE own (text TEXT)"_s, u"INSERT INTO own VALUES ('kept')"_s}
            << int(Kind::Foreign) << foreign;
        QTest::newRow("another program's, WAL")
            << QStringList{wal, u"CREATE TABLE own (text TEXT)"_s} << int(Kind::Foreign) << foreign;
        QTest::newRow("table dropped") << QStringList{u"CREATE TABLE other (x)"_s, library_now}
                                       << int(Kind::Unreadable) << damaged;
        QTest::newRow("table renamed")
            << QStringList{wal, cases_table, u"ALTER TABLE cases RENAME TO old"_s, library_now}
            << int(Kind::Unreadable) << damaged;
        QTest::newRow("column missing")
            << QStringList{cases_table, u"ALTER TABLE cases DROP COLUMN sex"_s, library_now}
            << int(Kind::Unreadable) << damaged;
    }
    void refused_database_left_alone() {
        QFETCH(QStringList, statements);
        QFETCH(int, kind);
        QFETCH(QString, message);
        case_fixture::write_by_hand(library_path(), statements);
        // These rights are wider than the ones the library gives its own file, so the test notices
        // if the rights are tightened before the file has been recognised.
        QFile::setPermissions(library_path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // Bytes, rights and folder listing are taken after the file is prepared and compared after
        // the library is closed, so changes made on closing count too.
        const QByteArray before = case_fixture::file_bytes(library_path());
        const QFileDevice::Permissions mode = QFile::permissions(library_path());
        const QStringList files = folder_files();
        {
            Library library(dir_->path());
            QCOMPARE(library.state(), Library::State::Unusable);
            QCOMPARE(int(library.problem()->kind), kind);
            QCOMPARE(library.problem()->message, message.arg(library_path()));
            QCOMPARE(library.all().error().message, message.arg(library_path()));
            // Even a lookup by name gives the reason for the refusal and not NoSuchCase.
            QCOMPARE(library.find(u"张三"_s).error().kind, Kind(kind));
            cases::Case c = case_fixture::lunar_case(u"张三"_s);
            QCOMPARE(cases::message_of(library.save(c)), message.arg(library_path()));
        }
        QCOMPARE(case_fixture::file_bytes(library_path()), before);
        QCOMPARE(QFile::permissions(library_path()), mode);
        QCOMPARE(folder_files(), files);
    }

    // Another program's database reached through a symbolic link at the library's name.
    void foreign_database_through_a_link() {
        const QString elsewhere = dir_->filePath(u"other.db"_s);
        case_fixture::write_by_hand(elsewhere, {u"CREATE TABLE own (text TEXT)"_s});
        const QByteArray before = case_fixture::file_bytes(elsewhere);
        // SQLite follows the link and would put its WAL files beside the target. The target is in
        // the same folder, so the listing at the end would show them.
        QVERIFY(QFile::link(elsewhere, library_path()));
        Library library(dir_->path());
        QCOMPARE(library.problem()->kind, Kind::Foreign);
        QCOMPARE(case_fixture::file_bytes(elsewhere), before);
        // The extra parentheses keep the comma between the two names from being read as a
        // separator of macro arguments.
        QCOMPARE(folder_files(), (QStringList{u"cases.sqlite"_s, u"other.db"_s}));
    }

    // An empty file, or an empty database, at the name is taken for a library without cases.
    void empty_file_is_taken() {
        QFile file(library_path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Library library(dir_->path());
        QCOMPARE(library.state(), Library::State::Ready);
        QVERIFY(library.all()->isEmpty());
        cases::Case c = case_fixture::lunar_case(u"张三"_s);
        // The first save has to build the tables inside the file that already exists.
        QCOMPARE(cases::message_of(library.save(c)), QString());
        QCOMPARE(library.all()->size(), 1);
    }

    // Reading a library leaves nothing beside it: its WAL files go with the connection.
    void reading_leaves_no_files() {
        {
            Library library(dir_->path());
            cases::Case c = case_fixture::lunar_case(u"张三"_s);
            QCOMPARE(cases::message_of(library.save(c)), QString());
        }
        // Taken after the first library has closed, so later differences can come only from the
        // reading below.
        const QByteArray before = case_fixture::file_bytes(library_path());
        {
            Library library(dir_->path());
            QCOMPARE(library.all()->size(), 1);
            QVERIFY(library.find(u"张三"_s));
        }
        QCOMPARE(folder_files(), QStringList{u"cases.sqlite"_s});
        QCOMPARE(case_fixture::file_bytes(library_path()), before);
    }

    // A stored name altered in the table, which the quick check at opening does not see: the
    // full check of the first write does, and nothing is written, so the unique rule holds.
    void index_damage_refuses_writes() {
        {
            Library library(dir_->path());
            for (const QString& name : {u"name-aaaa"_s, u"name-bbbb"_s}) {
                cases::Case c = case_fixture::gregorian_case(name);
                QCOMPARE(cases::message_of(library.save(c)), QString());
            }
        }
        QByteArray bytes = case_fixture::file_bytes(library_path());
        const qsizetype at = bytes.indexOf("name-bbbb");
        QVERIFY(at > 0);
        // Both names are 9 bytes long, so the record keeps its layout and the page still looks
        // sound. The table now holds name-aaaa twice, while the index behind the unique rule still
        // lists name-bbbb.
        bytes.replace(at, 9, "name-aaaa");
        {
            QFile file(library_path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        Library library(dir_->path());
        QCOMPARE(library.state(), Library::State::Ready);
        QCOMPARE(library.all()->size(), 2);
        // One name is already there and the other is new. Both must be refused as unreadable: the
        // index can no longer be relied on to tell a duplicate, so even a harmless name is not
        // written.
        for (const QString& name : {u"name-aaaa"_s, u"name-cccc"_s}) {
            cases::Case c = case_fixture::gregorian_case(name);
            const auto refused = library.save(c);
            QVERIFY(refused);
            QCOMPARE(refused->kind, Kind::Unreadable);
            QCOMPARE(refused->message,
                     u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。"_s.arg(
                         library_path()));
        }
        QCOMPARE(library.all()->size(), 2);
        QCOMPARE(case_fixture::file_bytes(library_path()), bytes);
    }

    // A save that waits longer than the busy timeout for another writer says so.
    void busy_library_says_so() {
        Library library(dir_->path());
        cases::Case first = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(library.save(first)), QString());
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"writer"_s);
        {
            other.setDatabaseName(library_path());
            QVERIFY(other.open());
            // Takes SQLite's write lock at once without changing anything. The save below then
            // waits out the whole busy timeout, which makes this test slow by design.
            QVERIFY(QSqlQuery(other).exec(u"BEGIN IMMEDIATE"_s));
            cases::Case second = case_fixture::lunar_case(u"李四"_s);
            const auto refused = library.save(second);
            QVERIFY(refused);
            QCOMPARE(refused->kind, Kind::Busy);
            QCOMPARE(refused->message, u"命例库正被另一个程序使用，请稍后再试！"_s);
            QVERIFY(other.rollback());
            // The same case object saves once the lock is gone, so a busy refusal leaves both the
            // library and the case fit for another try.
            QCOMPARE(cases::message_of(library.save(second)), QString());
            other.close();
        }
        other = {};
        QSqlDatabase::removeDatabase(u"writer"_s);
    }

    // On a full disk the cases are still read, and a change says the disk is full, leaves the
    // library as it was and nothing beside it; so does a save that fills the disk half-way.
    void full_disk() {
        test_support::SmallFileSystem disk("1m");
        // Mounting a small file system is not possible everywhere, so the test is skipped with the
        // reason given.
        if (!disk.mounted()) QSKIP(qPrintable(disk.skip_reason()));
        const QString path = disk.path(u"cases.sqlite"_s);
        qint64 id = 0;
        {
            Library library(disk.folder());
            cases::Case c = case_fixture::lunar_case(u"张三"_s);
            QCOMPARE(cases::message_of(library.save(c)), QString());
            id = c.id;
        }
        const QByteArray before = case_fixture::file_bytes(path);
        QVERIFY(disk.fill());
        // Listed after the disk is filled, so the filler file is part of the expected contents.
        const QStringList files = QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden);
        const QString full = u"磁盘已满，命例库写入失败！"_s;
        {
            Library library(disk.folder());
            QCOMPARE(library.all()->size(), 1);
            QVERIFY(library.find(u"张三"_s));
            cases::Case c = case_fixture::lunar_case(u"李四"_s);
            const auto refused = library.save(c);
            QCOMPARE(cases::message_of(refused), full);
            QCOMPARE(refused->kind, Kind::DiskFull);
            QCOMPARE(cases::message_of(library.rename(id, u"王五"_s)), full);
            // Removing a case needs room too, because SQLite has to write the changed pages before
            // it can commit.
            QCOMPARE(cases::message_of(library.remove(id)), full);
            QCOMPARE(library.all()->size(), 1);
        }
        QCOMPARE(case_fixture::file_bytes(path), before);
        QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), files);

        // Room for the start of a save, not for its note.
        QFile filler(disk.path(u"filler"_s));
        // Frees 400 KiB, or 409600 bytes. The note below has 307200 characters of three bytes each
        // in UTF-8, 921600 bytes, so the save can start but must run out of space before it ends.
        QVERIFY(filler.resize(filler.size() - 400 * 1024));
        {
            Library library(disk.folder());
            cases::Case c = case_fixture::lunar_case(u"李四"_s);
            c.note = QString(300 * 1024, u'注');
            const auto refused = library.save(c);
            QCOMPARE(cases::message_of(refused), full);
            // The half-written save must be rolled back completely: the count stays at 1, and the
            // file is later compared byte for byte.
            QCOMPARE(library.all()->size(), 1);
        }
        QCOMPARE(case_fixture::file_bytes(path), before);
        QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), files);
    }

    // A folder that cannot be written: the cases there can be read, and a save says why not.
    void read_only_folder() {
        // Rights do not bind root, so the folder would stay writable and the expected refusal
        // would never come.
        if (::geteuid() == 0)
            QSKIP("root writes into a folder without write permission all the same");
        {
            Library library(dir_->path());
            cases::Case c = case_fixture::lunar_case(u"张三"_s);
            QCOMPARE(cases::message_of(library.save(c)), QString());
        }
        const QByteArray before = case_fixture::file_bytes(library_path());
        // Only the folder loses its write permission, not the file. SQLite needs to create files
        // beside the database, so the folder alone is enough to make the library read-only. The
        // execute right stays, since without it the file could not be reached.
        QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        {
            Library library(dir_->path());
            QCOMPARE(library.state(), Library::State::ReadOnly);
            QCOMPARE(library.all()->size(), 1);
            cases::Case c = case_fixture::lunar_case(u"李四"_s);
            QCOMPARE(cases::message_of(library.save(c)),
                     u"数据文件夹不可写，命例库只能查看，不能保存！"_s);
        }
        // Write permission must come back, or the temporary folder could not delete its contents
        // when it is destroyed.
        QFile::setPermissions(
            dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(case_fixture::file_bytes(library_path()), before);
    }

    // Two objects of one program, each with its connection, see each other's saves.
    void two_libraries_at_once() {
        auto first = case_backend::open(dir_->path());
        // Opened before the save, so the second library has to look at the current data and cannot
        // answer from what it saw at opening.
        auto second = case_backend::open(dir_->path());
        cases::Case c = case_fixture::lunar_case(u"张三"_s);
        QCOMPARE(cases::message_of(first->save(c)), QString());
        QVERIFY(second->find(u"张三"_s));
        cases::Case again = case_fixture::lunar_case(u"张三"_s);
        // The unique rule holds across connections, and the second library gives the ordinary
        // message for a taken name.
        QCOMPARE(cases::message_of(second->save(again)), u"已有名为“张三”的命例，请换一个名称！"_s);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included
// afterwards because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCaseLibrary)
#include "tst_case_library.moc"
