/*
 * Checks the CSV export and import of cases against real libraries in temporary folders. Cases go
 * from one library through cases_csv or write_csv_file into bytes, and through import_csv or
 * import_csv_file into a second library, where they are looked up again; other tests feed in rows
 * written by hand. Two kinds of failure are kept apart: a bad row is listed in outcome.refused
 * while the other rows go in, but a bad file sets outcome.error and nothing is taken. The tests
 * share only the two header constants, so their order does not matter.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "cases/csv.h"
#include "cases/csv_records.h"
#include "cases/library.h"
#include "tests/cases/case_fixture.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
// The header of the files of 3.0.0, which still import, and the one written today.
const QByteArray kHeader =
    "名称,历法,农历年,农历月,农历日,闰月,时辰,公历时刻,时区,经度,性别,备注,保存时间,修改时间\r\n";
// replace() changes the array it is called on, so it runs on a copy of kHeader. The line end gives
// way to three more headings and a new line end, which makes 17 columns out of 14.
const QByteArray kHeaderNow = QByteArray(kHeader).replace("\r\n", ",标签,子时规则,起运算法\r\n");
}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data only supplies the rows that the
// slot of the same name runs over. A QCOMPARE or QVERIFY that fails returns from the slot at once.
class TestCaseCsv : public QObject {
    Q_OBJECT

private slots:
    // Everything a case holds comes back from its CSV file, awkward texts and times included.
    void export_import_round_trip() {
        // The folder and the list outlive the inner scope, but the first library ends with it, so
        // the second half works from the exported file alone.
        QTemporaryDir from_dir, to_dir;
        QList<cases::Case> saved;
        {
            cases::Library from(from_dir.path());
            for (const QString& name :
                 {u"逗号,名"_s, u"'); DROP TABLE cases; --"_s, u"\"引号\""_s, u"😀"_s}) {
                cases::Case c = case_fixture::lunar_case(name);
                // message_of gives an empty text when there is no error, so a save that fails
                // prints its reason in the test log.
                QCOMPARE(cases::message_of(from.save(c)), QString());
            }
            cases::Case g = case_fixture::gregorian_case(u"公历"_s);
            // The break inside the note is the same \r\n that ends a row, so only the quotes
            // around the cell tell the two apart.
            g.note = u"多行\r\n备注"_s;
            QCOMPARE(cases::message_of(from.save(g)), QString());
            cases::Case leap = case_fixture::lunar_case(u"闰月"_s);
            // 1987 has a leap sixth month, so the true here names another day than the third of
            // the plain sixth month.
            leap.birth = engine::LunarBirth{{1987, 6, 3, true}, varnel::engine::Branch::Zi};
            QCOMPARE(cases::message_of(from.save(leap)), QString());
            saved = *from.all();
            QCOMPARE(
                cases::message_of(cases::write_csv_file(from_dir.filePath(u"导出.csv"_s), saved)),
                QString());
        }
        const QByteArray bytes = case_fixture::file_bytes(from_dir.filePath(u"导出.csv"_s));
        QVERIFY(bytes.startsWith(kHeaderNow));
        cases::Library to(to_dir.path());
        const cases::ImportOutcome outcome = cases::import_csv(to, bytes);
        QCOMPARE(cases::message_of(outcome.error), QString());
        QCOMPARE(outcome.taken, saved.size());
        QCOMPARE(outcome.refused, QStringList());
        const QList<cases::Case> back = *to.all();
        QCOMPARE(back.size(), saved.size());
        // Cases are matched by position, so all() must list the imported ones in the order of the
        // first library. The times must be those of the file, not the moment of the import.
        for (qsizetype i = 0; i < back.size(); ++i) {
            QCOMPARE(back[i].name, saved[i].name);
            QCOMPARE(cases::birth_text(back[i].birth), cases::birth_text(saved[i].birth));
            QCOMPARE(back[i].sex, saved[i].sex);
            QCOMPARE(back[i].note, saved[i].note);
            QCOMPARE(back[i].saved_at, saved[i].saved_at);
            QCOMPARE(back[i].changed_at, saved[i].changed_at);
        }
        // The same file once more: every row is a name the library has.
        const cases::ImportOutcome again = cases::import_csv(to, bytes);
        QCOMPARE(again.taken, 0);
        QCOMPARE(again.refused.size(), saved.size());
    }

    // Rows that make no case are named with the reason; the others go in.
    void rows_refused() {
        QTemporaryDir dir;
        cases::Library library(dir.path());
        cases::Case existing = case_fixture::lunar_case(u"已有"_s);
        QCOMPARE(cases::message_of(library.save(existing)), QString());
        // The header counts as row 1, so the nine rows here are 2 to 10. Rows 2 and 10 go in and
        // the seven between are refused. Row 5 asks for day 31, while a lunar month has at most 30
        // days; row 8 fails because row 2 of the same file has already taken the name 好.
        const QByteArray file =
            kHeader +
            "好,农历,1986,4,24,否,午,,,,男,,,\r\n"
            "已有,农历,1986,4,24,否,午,,,,,,,\r\n"
            "短行,农历\r\n"
            "月小,农历,1986,2,31,否,午,,,,,,,\r\n"
            "性别,农历,1986,4,24,否,午,,,,中,,,\r\n"
            ",农历,1986,4,24,否,午,,,,,,,\r\n"
            "好,公历,,,,,,1986-06-01T12:30,Asia/Shanghai,,,,,\r\n"
            "时区,公历,,,,,,1986-06-01T12:30,Mars/Base,,,,,\r\n"
            "也好,公历,,,,,,1986-06-01T12:30,Asia/Shanghai,120,,\"a,\"\"b\"\"\",,\r\n";
        const cases::ImportOutcome outcome = cases::import_csv(library, file);
        QCOMPARE(cases::message_of(outcome.error), QString());
        QCOMPARE(outcome.taken, 2);
        QCOMPARE(outcome.refused.size(), 7);
        QCOMPARE(outcome.refused[0], u"第3行：已有名为“已有”的命例，请换一个名称！"_s);
        QCOMPARE(outcome.refused[1], u"第4行：应有14栏，实有2栏"_s);
        QVERIFY(outcome.refused[2].startsWith(u"第5行："_s));
        QCOMPARE(outcome.refused[3], u"第6行：性别应为“男”“女”或空"_s);
        QCOMPARE(outcome.refused[4], u"第7行：命例名称不能为空！"_s);
        QCOMPARE(outcome.refused[5], u"第8行：已有名为“好”的命例，请换一个名称！"_s);
        QCOMPARE(outcome.refused[6], u"第9行：未知的时区：Mars/Base！"_s);
        // Inside a quoted cell a doubled quote stands for one, so the cell "a,""b""" is read as
        // a,"b" and its comma does not split it.
        QCOMPARE(library.find(u"也好"_s)->note, u"a,\"b\""_s);
        QCOMPARE(cases::import_report(outcome).first(), u"导入了2个命例。"_s);
        QCOMPARE(cases::import_report(outcome).at(1), u"以下7行没有导入："_s);
    }

    // A file that is not CSV of cases gives nothing, not even its good-looking rows.
    void not_csv_takes_nothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Where this row stands between a right header and the fault, as with the open quote, the
        // empty library at the end shows that rows already read are not kept.
        const QByteArray good = "好,农历,1986,4,24,否,午,,,,男,,,\r\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no header") << good;
        QTest::newRow("other header") << QByteArray("name,note\r\n") + good;
        // Turning 备注 into 名称 leaves two name columns and no note column.
        QTest::newRow("a heading twice") << QByteArray(kHeader).replace("备注", "名称") + good;
        QTest::newRow("open quote") << kHeader + good + "\"坏,农历\r\n";
        QTest::newRow("quote in a field") << kHeader + good + "坏\"名,农历\r\n";
        // The bytes ff and fe occur nowhere in UTF-8. The next case ends with e5 bc, the first two
        // bytes of a three-byte character.
        QTest::newRow("not UTF-8") << kHeader + good + "\xff\xfe\r\n";
        QTest::newRow("a character cut at the end") << kHeader + good + "\xe5\xbc";
        // The length is given because the data holds zero bytes; built from the pointer alone, the
        // array would end after the eighth byte.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
    }
    void not_csv_takes_nothing() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        cases::Library library(dir.path());
        const cases::ImportOutcome outcome = cases::import_csv(library, bytes);
        QCOMPARE(cases::message_of(outcome.error),
                 u"这个文件不是本程序导出的命例 CSV 文件，没有导入任何命例。"_s);
        QCOMPARE(outcome.error->kind, cases::Error::Kind::BadFile);
        QCOMPARE(outcome.taken, 0);
        QVERIFY(library.all()->isEmpty());
    }

    // Columns are found by their headings, so a spreadsheet that moved them reads the same.
    void columns_found_by_heading() {
        QTemporaryDir dir;
        cases::Library library(dir.path());
        // Day, month and year run backwards here, and the changed time stands before the saved
        // time. Read by position, the filled last cell would be the changed time; it has to land
        // in saved_at.
        const cases::ImportOutcome outcome = cases::import_csv(
            library,
            "备注,名称,时辰,闰月,农历日,农历月,农历年,历法,公历时刻,时区,经度,性别,修改时间,"
            "保存时间\r\n"
            "一条备注,张三,午,否,24,4,1986,农历,,,,女,,2020-01-02T03:04:05.000Z\r\n");
        QCOMPARE(cases::message_of(outcome.error), QString());
        QCOMPARE(outcome.refused, QStringList());
        const auto found = library.find(u"张三"_s);
        QVERIFY(found);
        QCOMPARE(cases::birth_text(found->birth), u"农历1986年4月24日 午时"_s);
        QCOMPARE(found->note, u"一条备注"_s);
        QCOMPARE(found->sex, std::optional(engine::Sex::Female));
        QCOMPARE(found->saved_at, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
    }

    // Tags and conventions come in by their columns; a convention the engine does not know is
    // refused with its names.
    void tags_and_conventions_imported() {
        QTemporaryDir dir;
        cases::Library library(dir.path());
        // Row 3 is refused for the word midnight. Row 4 leaves both conventions empty and still
        // goes in, with next-day and minutes as its values. The tags share one quoted cell, which
        // is split at its comma into two.
        const cases::ImportOutcome outcome = cases::import_csv(
            library, kHeaderNow +
                         "甲,农历,1986,4,24,否,午,,,,男,,,,\"家人,2024\",same-day,days\r\n"
                         "乙,农历,1986,4,24,否,午,,,,男,,,,,midnight,\r\n"
                         "丙,农历,1986,4,24,否,午,,,,男,,,,,,\r\n");
        QCOMPARE(outcome.taken, 2);
        QCOMPARE(outcome.refused, QStringList{u"第3行：子时规则应为“next-day”或“same-day”"_s});
        const auto first = library.find(u"甲"_s);
        QCOMPARE(first->tags, (QStringList{u"家人"_s, u"2024"_s}));
        QCOMPARE(first->zi_hour, u"same-day"_s);
        QCOMPARE(first->qi_yun, u"days"_s);
        QCOMPARE(library.find(u"丙"_s)->zi_hour, u"next-day"_s);
        QCOMPARE(library.find(u"丙"_s)->qi_yun, u"minutes"_s);
        // And out again as they came in.
        QVERIFY(cases::cases_csv(*library.all()).contains(",\"家人,2024\",same-day,days\r\n"));
    }

    void byte_order_mark_is_read_past() {
        QTemporaryDir dir;
        cases::Library library(dir.path());
        // If the mark were not skipped, it would become part of the first heading and 名称 would not
        // be found. The row ends in a bare \n, so that line end is accepted too.
        const cases::ImportOutcome outcome = cases::import_csv(
            library, "\xef\xbb\xbf" + kHeader + "好,农历,1986,4,24,否,午,,,,男,,,\n");
        QCOMPARE(outcome.taken, 1);
    }

    // Cells a spreadsheet would run get an apostrophe in the file, and lose it again on import,
    // so every name and note comes back exactly.
    void spreadsheet_formulas_guarded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("equals") << u"=1+1"_s << QByteArray("'=1+1");
        QTest::newRow("plus") << u"+86 138"_s << QByteArray("'+86 138");
        QTest::newRow("minus") << u"-x"_s << QByteArray("'-x");
        QTest::newRow("at") << u"@SUM(A1)"_s << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << u"\t张"_s << QByteArray("'\t张");
        // A carriage return also makes the cell quoted, and the apostrophe goes inside the quotes;
        // the tab above needs none.
        QTest::newRow("carriage return") << u"\r张"_s << QByteArray("\"'\r张\"");
        // A text's own leading apostrophe gets a second one, and import takes one off again.
        // Without this, '=1 would be written unchanged and come back as =1.
        QTest::newRow("apostrophe") << u"'张"_s << QByteArray("''张");
        QTest::newRow("apostrophe before equals") << u"'=1"_s << QByteArray("''=1");
        QTest::newRow("link") << u"=HYPERLINK(\"http://x\",\"看\")"_s
                              << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"看\"\")\"");
        // Only the first character counts, so an equals sign further in adds nothing.
        QTest::newRow("inside") << u"张=三"_s << QByteArray("张=三");
    }
    void spreadsheet_formulas_guarded() {
        QFETCH(QString, text);
        QFETCH(QByteArray, cell);
        QTemporaryDir from_dir, to_dir;
        cases::Library from(from_dir.path());
        // This case carries the text as its note under a plain name, so it can be found again even
        // when the text itself will not do as a name.
        cases::Case c = case_fixture::gregorian_case(u"名"_s + QString::number(text.size()));
        c.note = text;
        auto& moment = std::get<engine::BirthMoment>(c.birth);
        // A negative number starts with a minus as well, so the longitude is written as '-58.38
        // and must be read back as a number.
        moment.longitude = -58.38;
        QCOMPARE(cases::message_of(from.save(c)), QString());
        cases::Case named = case_fixture::lunar_case(text);
        // The text is tried as a name only where name_problem has nothing against it; the lookup
        // at the end needs the same condition.
        if (!cases::name_problem(text)) QCOMPARE(cases::message_of(from.save(named)), QString());
        const QByteArray bytes = cases::cases_csv(*from.all());
        // The commas on both sides pin the match to a whole cell inside a row. The name is the
        // first cell and has no comma before it, so it is the note that matches.
        QVERIFY2(bytes.contains("," + cell + ","), bytes.constData());
        QVERIFY(bytes.contains(",'-58.38,"));
        cases::Library to(to_dir.path());
        const cases::ImportOutcome outcome = cases::import_csv(to, bytes);
        QCOMPARE(outcome.refused, QStringList());
        QCOMPARE(to.find(c.name)->note, text);
        QCOMPARE(std::get<engine::BirthMoment>(to.find(c.name)->birth).longitude,
                 std::optional(-58.38));
        if (!cases::name_problem(text)) QVERIFY(to.find(text));
    }

    // A file written by hand keeps an apostrophe that guards nothing.
    void lone_apostrophe_kept() {
        QTemporaryDir dir;
        cases::Library library(dir.path());
        // Import takes an apostrophe off only where it guards something, such as an equals sign or
        // another apostrophe. Before 张 or a it is part of the text.
        QCOMPARE(
            cases::import_csv(library, kHeader + "'张,农历,1986,4,24,否,午,,,,男,'a,,\r\n").taken,
            1);
        QCOMPARE(library.find(u"'张"_s)->note, u"'a"_s);
    }

    // What is not a regular file is refused before anything is read from it: a device would give
    // bytes for ever, a pipe might never end.
    void not_a_regular_file_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("endless zeros") << u"/dev/zero"_s;
        QTest::newRow("endless noise") << u"/dev/urandom"_s;
        QTest::newRow("pipe") << u"pipe"_s;
        QTest::newRow("folder") << u"folder"_s;
    }
    void not_a_regular_file() {
        QFETCH(QString, path);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
        // Opening a pipe for reading normally waits until somebody writes to it, and nobody does
        // here, so an import that simply opened it would hang the test.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(u"pipe"_s)).constData(), 0600) == 0);
        // The device paths are used as they are; the other names are taken inside the temporary
        // folder.
        const QString file = path.startsWith(u'/') ? path : dir.filePath(path);
        cases::Library library(dir.path());
        const cases::ImportOutcome outcome = cases::import_csv_file(library, file);
        QCOMPARE(cases::message_of(outcome.error),
                 u"%1 不是普通文件，没有导入任何命例。"_s.arg(file));
        QCOMPARE(outcome.error->kind, cases::Error::Kind::BadFile);
        // The library has its folder but no database file yet: neither constructing it nor the
        // refused import may create one.
        QVERIFY(!QFile::exists(dir.filePath(u"cases.sqlite"_s)));
    }

    // A row past the limit ends the reading: one line naming it, and nothing taken, the good
    // rows before it neither.
    void too_long_a_row_data() {
        QTest::addColumn<QByteArray>("rows");
        const QByteArray good = "好,农历,1986,4,24,否,午,,,,男,,,\r\n";
        // The note alone fills the limit, so the cells around it push the row over. With the
        // header as row 1 and the good row as row 2, this is the row 3 of the message.
        QTest::newRow("a long note") << good + "长,农历,1986,4,24,否,午,,,,男," +
                                            QByteArray(cases::csv::kRecordLimit, 'x') + ",,\r\n";
        QTest::newRow("no line end at all") << good + QByteArray(3 << 20, 'x');
        // Line ends inside an open quote belong to the cell, so all of them stay in row 3 instead
        // of starting new rows. The quote and the line ends together are one character over the
        // limit.
        QTest::newRow("a quote never closed")
            << good + "\"" + QByteArray(cases::csv::kRecordLimit, '\n');
    }
    void too_long_a_row() {
        QFETCH(QByteArray, rows);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"长.csv"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kHeader + rows);
        // The write is buffered; closing puts the bytes on disk before the import opens the same
        // path.
        file.close();
        cases::Library library(dir.path());
        const cases::ImportOutcome outcome = cases::import_csv_file(library, path);
        // The number is written out here and not built from kRecordLimit, so a message with
        // another limit fails the test.
        QCOMPARE(cases::message_of(outcome.error),
                 u"文件 %1 的第3行太长（超过1048576个字符），没有导入任何命例。"_s.arg(path));
        QVERIFY(library.all()->isEmpty());
    }

    // A file read in pieces: characters of several bytes and line ends cut by a piece's end come
    // back whole.
    void read_in_pieces() {
        QTemporaryDir from_dir, to_dir;
        QList<cases::Case> many;
        for (int i = 0; i < 6000; ++i) {
            cases::Case c = case_fixture::lunar_case(u"命例😀%1"_s.arg(i));
            // The note starts with 0 to 6 characters of three bytes each, so the rows differ in
            // length and the later characters and line ends fall at shifting offsets. Case 1234,
            // for example, has two, as 1234 % 7 is 2.
            c.note = QString(i % 7, u'注') + u"\r\n𠀀"_s;
            many.append(c);
        }
        const QString path = from_dir.filePath(u"多.csv"_s);
        QCOMPARE(cases::message_of(cases::write_csv_file(path, many)), QString());
        // This guards the test itself: the file must be larger than 262144 bytes, so that it
        // cannot shrink unnoticed to a size that needs few pieces.
        QVERIFY(QFileInfo(path).size() > 4 * 64 * 1024);
        cases::Library to(to_dir.path());
        const cases::ImportOutcome outcome = cases::import_csv_file(to, path);
        QCOMPARE(cases::message_of(outcome.error), QString());
        QCOMPARE(outcome.taken, many.size());
        for (int i : {0, 1, 1234, 5999}) QCOMPARE(to.find(many[i].name)->note, many[i].note);
    }

    // Rows of names the library has: refused one by one, or skipped and counted.
    void taken_names_skipped() {
        QTemporaryDir dir;
        cases::Library library(dir.path());
        cases::Case existing = case_fixture::lunar_case(u"已有"_s);
        QCOMPARE(cases::message_of(library.save(existing)), QString());
        const QString path = dir.filePath(u"导入.csv"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kHeader +
                   "已有,农历,1986,4,24,否,午,,,,,,,\r\n新,农历,1986,4,24,否,午,,,,,,,\r\n"
                   "坏,农历,1986,4,24,否,午,,,,中,,,\r\n");
        file.close();
        // Counting imports nothing: 新 is still new to the import below, which takes it.
        QCOMPARE(*cases::taken_names(library, path), 1);
        const cases::ImportOutcome outcome =
            cases::import_csv_file(library, path, cases::TakenNames::Skip);
        // Each of the three rows ends differently: 新 is taken, 已有 is skipped, and 坏 is refused for
        // its sex. The skipped row appears in the report's first line as a count, not in the list
        // of refused rows.
        QCOMPARE(outcome.taken, 1);
        QCOMPARE(outcome.skipped, 1);
        QCOMPARE(cases::import_report(outcome),
                 (QStringList{u"导入了1个命例，跳过了1个名称已在命例库中的命例。"_s,
                              u"以下1行没有导入："_s, u"第4行：性别应为“男”“女”或空"_s}));
        // The same file now has two names the library holds, 已有 and the 新 just imported; 坏 never
        // went in.
        QCOMPARE(*cases::taken_names(library, path), 2);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so they need no display. The moc
// file is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestCaseCsv)
#include "tst_case_csv.moc"
