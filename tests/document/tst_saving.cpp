/*
 * Saves one fixed reading as a PDF or as text and looks at what is on the disk afterwards. save
 * picks the writer and hands back its answer, which is empty for a written file and otherwise the
 * reason for the failure. read_all and entries then show the file's bytes and the folder's
 * contents. The tests for replacing, unwritable places and full disks compare the folder as well
 * as the file, so a leftover temporary file fails them too. Each of these makes its own folder or
 * disk and needs nothing from another test.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QObject>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include "document/files.h"
#include "tests/document/reading_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/worked_chart.h"

using namespace Qt::StringLiterals;

class TestSaving : public QObject {
    Q_OBJECT
private slots:
    void text_file_is_the_screen_text();
    void replaces_an_existing_file_data();
    void replaces_an_existing_file();
    void unwritable_place_leaves_no_file_data();
    void unwritable_place_leaves_no_file();
    void full_disk_keeps_the_old_file_data();
    void full_disk_keeps_the_old_file();
    void names_and_kinds_data();
    void names_and_kinds();
};

namespace {
// Selects the writer in save. It is separate from FileKind, which the naming test passes to the
// document functions.
enum class Kind { Pdf, Text };

// The text writer is given the report alone, the PDF writer the whole reading with its birth data.
// The kind decides, not the suffix of the path, so a test may save text under a .pdf name.
QString save(Kind kind, const QString& path) {
    const varnel::document::Reading reading = document_test::known_reading();
    return kind == Kind::Pdf ? varnel::document::write_pdf(reading, path)
                             : varnel::document::write_text(reading.report, path);
}

// A file that cannot be opened reads as empty. The callers expect certain content, so a missing
// file fails their checks just as an empty one does.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries are listed because a temporary file may have a dotted name. The list comes sorted
// by name, and the expected lists are written in that order.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
}  // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(varnel::document::FileKind)

// UTF-8 without a byte-order mark, one paragraph a line ended by a line feed; taken without
// its line breaks it is the window's text to the character.
void TestSaving::text_file_is_the_screen_text() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"reading.txt"_s);
    const auto report = document_test::known_reading().report;
    QCOMPARE(varnel::document::write_text(report, path), QString());
    const QByteArray bytes = read_all(path);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(bytes.endsWith("。\n"));
    // Stateless makes a character cut off at the end of the bytes an error; otherwise the decoder
    // would keep it and wait for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    QVERIFY(!utf8.hasError());

    QStringList lines = text.split(u'\n');
    // Splitting after the final line feed leaves an empty last piece. Taking it off proves the
    // line feed is there and leaves one line for each paragraph.
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), report.paragraphs().size());
    // The first line is checked apart for the blanks before the pillars: 76 stand in front of
    // pillars_line, which brings 6 of its own, so the next check expects 82.
    QCOMPARE(lines.first(), QString(76, u' ') + report.pillars_line);
    QVERIFY(lines.first().startsWith(QString(82, u' ') + u"命理分析：年柱：丙寅，五行属：火。"_s));
    QCOMPARE(lines.mid(1), report.paragraphs().mid(1));
    QCOMPARE(lines.join(QString()), varnel::analysis::screen_text(report));
    QCOMPARE(bytes, varnel::document::text_file_bytes(report));
    // The known reading and the worked chart have to stay the same chart for this to hold.
    QCOMPARE(bytes, worked_chart::file_bytes());
}

void TestSaving::replaces_an_existing_file_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("PDF") << Kind::Pdf << u"八字.pdf"_s;
    QTest::newRow("text") << Kind::Text << u"八字.txt"_s;
}

// The new file takes the old one's place whole, and no temporary file is left beside it.
void TestSaving::replaces_an_existing_file() {
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    {
        // The inner block closes the file, so the old bytes are on the disk before save runs.
        // There are 100000 of them so that a file written over the old one without shortening it
        // would show a tail of x.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    QCOMPARE(save(kind, path), QString());
    const QByteArray bytes = read_all(path);
    if (kind == Kind::Pdf) {
        QVERIFY(bytes.startsWith("%PDF-"));
        // The end marker shows that the PDF was written to its end; a line break may follow it,
        // hence the trimming.
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    } else {
        QCOMPARE(bytes, worked_chart::file_bytes());
    }
    // A single x may well occur in a PDF, a run of 100 would come from the old file.
    QVERIFY(!bytes.contains(QByteArray(100, 'x')));
    QCOMPARE(entries(dir.path()), QStringList{name});
}

void TestSaving::unwritable_place_leaves_no_file_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("place");  // under the temporary folder
    for (const auto& [kind, format] : {std::pair{Kind::Pdf, u"PDF"_s}, {Kind::Text, u"text"_s}}) {
        // A regular file where a folder should be stops root as well as anyone.
        QTest::addRow("%s, through a regular file", qPrintable(format)) << kind << u"plain"_s;
        QTest::addRow("%s, missing folder", qPrintable(format)) << kind << u"missing"_s;
        // Root gets four rows, everyone else six.
        if (geteuid() != 0)  // root writes into a read-only folder all the same
            QTest::addRow("%s, read-only folder", qPrintable(format)) << kind << u"locked"_s;
    }
}

void TestSaving::unwritable_place_leaves_no_file() {
    QFETCH(Kind, kind);
    QFETCH(QString, place);
    QTemporaryDir dir;
    {
        QFile plain(dir.filePath(u"plain"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(u"locked"_s));
    // Reading and entering stay allowed, so entries can still list the folder below, but no file
    // can be created in it.
    QVERIFY(QFile::setPermissions(dir.filePath(u"locked"_s),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Taken once plain and locked exist. The comparison after the save thus also shows that the
    // missing folder was not created.
    const QStringList before = entries(dir.path());

    const QString path = dir.filePath(place + u"/八字.pdf"_s);
    const QString reason = save(kind, path);
    QVERIFY(!reason.isEmpty());
    QVERIFY2(reason.contains(path), qPrintable(reason));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(entries(dir.path()), before);
    QCOMPARE(QFileInfo(dir.filePath(u"plain"_s)).size(), 0);
    QCOMPARE(entries(dir.filePath(u"locked"_s)), QStringList());
    QFile::setPermissions(dir.filePath(u"locked"_s),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestSaving::full_disk_keeps_the_old_file_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("filled");  // else the disk has room for part of the file
    QTest::newRow("PDF") << Kind::Pdf << true;
    QTest::newRow("text") << Kind::Text << true;
    // Nothing is filled here, yet the save has to fail, so the small disk must hold less than the
    // PDF and the old file together.
    QTest::newRow("PDF, room for part of it") << Kind::Pdf << false;
}

// The disk fills up while the new file is written: the old one stays as it was.
void TestSaving::full_disk_keeps_the_old_file() {
    QFETCH(Kind, kind);
    QFETCH(bool, filled);
    test_support::SmallFileSystem disk;
    // Where the small disk cannot be mounted the test is skipped, not failed.
    if (!disk.mounted()) QSKIP(qPrintable(disk.skip_reason()));
    const QString path = disk.path(u"八字.pdf"_s);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Closed at the end of the block, before the disk is filled, so that the old text has its
        // room.
        old.write("the reading saved last time");
    }
    if (filled) QVERIFY(disk.fill());
    const QString reason = save(kind, path);
    // The person is told the disk is full, in the system's words.
    const QString no_space = QCoreApplication::translate("QIODevice", "No space left on device");
    QVERIFY2(reason.contains(no_space), qPrintable(reason));
    QCOMPARE(read_all(path), QByteArray("the reading saved last time"));
    // filler is the file that fill leaves on the disk; anything beyond these names was left by the
    // save.
    const QStringList left =
        filled ? QStringList{u"filler"_s, u"八字.pdf"_s} : QStringList{u"八字.pdf"_s};
    QCOMPARE(entries(disk.folder()), left);
}

using varnel::document::FileKind;

void TestSaving::names_and_kinds_data() {
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("pdf_name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<FileKind>("chosen");
    QTest::addColumn<FileKind>("kind");
    // Where a suffix is typed it contradicts the filter, so the result shows which one wins: .txt
    // under the PDF filter gives text, .PDF under the text filter gives a PDF. Without a suffix
    // the filter decides.
    QTest::newRow("PDF chosen, typed .txt")
        << u"农历1986年4月24日 午时"_s << u"八字_1986年4月24日午时.pdf"_s << u"/a/b.txt"_s
        << FileKind::Pdf << FileKind::Text;
    QTest::newRow("leap month, no suffix")
        << u"农历1987年闰6月3日 子时"_s << u"八字_1987年闰6月3日子时.pdf"_s << u"/a/b"_s
        << FileKind::Text << FileKind::Text;
    QTest::newRow("no birth data, .PDF")
        << QString() << u"八字.pdf"_s << u"/a/b.PDF"_s << FileKind::Text << FileKind::Pdf;
}

// The name offered comes from the birth data; the suffix typed wins over the filter chosen.
void TestSaving::names_and_kinds() {
    QFETCH(QString, birth);
    QFETCH(QString, pdf_name);
    QFETCH(QString, path);
    QFETCH(FileKind, chosen);
    QFETCH(FileKind, kind);
    varnel::document::Reading reading = document_test::known_reading();
    reading.birth = birth;
    QCOMPARE(varnel::document::proposed_file_name(reading, FileKind::Pdf), pdf_name);
    // Cutting the four characters of .pdf lets one column serve both kinds: 八字.pdf becomes 八字.txt.
    QCOMPARE(varnel::document::proposed_file_name(reading, FileKind::Text),
             pdf_name.chopped(4) + u".txt"_s);
    QCOMPARE(varnel::document::file_kind(path, chosen), kind);
}

QTEST_MAIN(TestSaving)
#include "tst_saving.moc"
