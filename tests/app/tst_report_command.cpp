// The reading from the real program on the console: --report after the chart's two lines,
// --pdf and --text written through the window's own code, with no display at all.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "document/files.h"
#include "tests/app/console_run.h"
#include "tests/document/pdf_tools.h"
#include "tests/document/reading_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/golden.h"

using namespace Qt::StringLiterals;

using console_test::Ending;
using console_test::file_bytes;

namespace {
const QByteArray kChartLines = "农历1986年4月24日 午时\n丙寅  癸巳  丙子  甲午  虎\n";
const QStringList kLunar = {u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s};

// The reading of that chart as written down once, in tests/data: the text file's bytes.
QByteArray report_bytes() { return golden::read_bytes(u"worked_chart.txt"_s); }

mode_t mode_of(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

// Reads a pipe until the program closes it; opening a pipe for writing waits for a reader.
class PipeReader final : public QThread {
public:
    explicit PipeReader(QString path) : path_(std::move(path)) {}
    QByteArray read;

protected:
    void run() override { read = file_bytes(path_); }

private:
    QString path_;
};
}  // namespace

class TestReportCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void report_follows_the_chart_data();
    void report_follows_the_chart();
    void writes_the_files_data();
    void writes_the_files();
    void unwritable_file_data();
    void unwritable_file();
    void failure_in_chinese_data();
    void failure_in_chinese();
    void not_a_regular_file_data();
    void not_a_regular_file();
    void full_disk_keeps_the_old_file();
    void needs_a_chart();
    void guard_holds_for_files();

private:
    Ending run(const QStringList& arguments, const QByteArray& input = {}) const {
        return console_test::run_varnel(work_->path(), arguments, input);
    }
    QString path(const QString& name) const { return work_->filePath(name); }

    std::unique_ptr<QTemporaryDir> work_;
};

void TestReportCommand::init() {
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
}

void TestReportCommand::report_follows_the_chart_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("lunar") << (kLunar + QStringList{u"--report"_s});
    QTest::newRow("gregorian, the same birth")
        << QStringList{u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--report"_s};
}

// The whole report after the two lines, one paragraph a line: the bytes of the text file.
void TestReportCommand::report_follows_the_chart() {
    QFETCH(QStringList, arguments);
    const Ending ending = run(arguments);
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.err, QString());
    QCOMPARE(ending.out, kChartLines + report_bytes());
    QCOMPARE(ending.status, 0);
}

void TestReportCommand::writes_the_files_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("report");
    QTest::newRow("PDF") << QStringList{u"--pdf"_s, u"八字.pdf"_s} << true << false << false;
    QTest::newRow("text") << QStringList{u"--text=八字.txt"_s} << false << true << false;
    QTest::newRow("PDF, with a window option for Qt")
        << QStringList{u"--pdf"_s, u"八字.pdf"_s, u"-platform"_s, u"xcb"_s} << true << false
        << false;
    QTest::newRow("both, and the report")
        << QStringList{u"--pdf"_s, u"八字.pdf"_s, u"--text"_s, u"八字.txt"_s, u"--report"_s} << true
        << true << true;
}

// The files are the window's own: the PDF holds the paper document, the text file the screen's
// text; standard output still has the chart.
void TestReportCommand::writes_the_files() {
    QFETCH(QStringList, options);
    QFETCH(bool, pdf);
    QFETCH(bool, text);
    QFETCH(bool, report);
    const Ending ending = run(kLunar + options);
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.err, QString());
    QCOMPARE(ending.out, kChartLines + (report ? report_bytes() : QByteArray()));
    QCOMPARE(ending.status, 0);
    QStringList made;
    if (pdf) {
        made << u"八字.pdf"_s;
        const auto paper = document_test::paper_text(path(u"八字.pdf"_s));
        QCOMPARE(paper.body, document_test::expected_paper_text(document_test::known_reading()));
        QCOMPARE(paper.footers, document_test::page_numbers(paper.footers.size()));
    }
    if (text) {
        made << u"八字.txt"_s;
        QCOMPARE(file_bytes(path(u"八字.txt"_s)), report_bytes());
    }
    QCOMPARE(QDir(work_->path()).entryList(QDir::Files), made);
}

void TestReportCommand::unwritable_file_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("PDF") << u"--pdf"_s;
    QTest::newRow("text") << u"--text"_s;
}

// A place that takes no file: one line on standard error, status 2, nothing left there.
void TestReportCommand::unwritable_file() {
    QFETCH(QString, option);
    {
        QFile plain(path(u"plain"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    const QString target = path(u"plain/八字"_s);
    const Ending ending = run(kLunar + QStringList{option, target});
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.status, 2);
    QCOMPARE(ending.err.count(u'\n'), 1);
    QVERIFY2(ending.err.startsWith(u"保存失败：无法在该位置创建文件 "_s + target),
             qPrintable(ending.err));
    QCOMPARE(ending.out, kChartLines);
    QCOMPARE(QDir(work_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{u"plain"_s});
}

void TestReportCommand::failure_in_chinese_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("PDF") << u"--pdf"_s;
    QTest::newRow("text") << u"--text"_s;
}

// The system's reason is in Chinese for the PDF as for the text file (from Qt's translations).
void TestReportCommand::failure_in_chinese() {
    QFETCH(QString, option);
    const QString target = path(u"gone/八字"_s);
    const Ending ending = run(kLunar + QStringList{option, target});
    QCOMPARE(ending.status, 2);
    QCOMPARE(ending.err,
             u"保存失败：无法在该位置创建文件 %1（此文件或目录不存在）\n"_s.arg(target));
}

void TestReportCommand::not_a_regular_file_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target");  // a name under the scratch folder, or an absolute one
    QTest::addColumn<QString>("kind");    // what is made there first
    for (const QString& option : {u"--pdf"_s, u"--text"_s}) {
        const QByteArray format = option.mid(2).toLatin1();
        QTest::addRow("%s, a pipe", format.constData()) << option << u"pipe"_s << u"fifo"_s;
        QTest::addRow("%s, a device", format.constData()) << option << u"null"_s << u"null"_s;
        QTest::addRow("%s, a folder", format.constData()) << option << u"folder"_s << u"folder"_s;
        QTest::addRow("%s, -", format.constData()) << option << u"-"_s << QString();
        QTest::addRow("%s, /dev/stdout", format.constData())
            << option << u"/dev/stdout"_s << QString();
    }
}

// A pipe or a device takes the reading where it is; a folder is refused; "-" and /dev/stdout
// put it on standard output after the two lines. None of them is replaced by a file.
void TestReportCommand::not_a_regular_file() {
    QFETCH(QString, option);
    QFETCH(QString, target);
    QFETCH(QString, kind);
    const bool pdf = option == u"--pdf"_s;
    const QByteArray expected =
        pdf ? QByteArray() : report_bytes();  // a PDF is checked by its frame
    if (kind == u"fifo"_s) {
        target = path(target);
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == u"folder"_s) {
        target = path(target);
        QVERIFY(QDir(work_->path()).mkdir(u"folder"_s));
    } else if (kind == u"null"_s) {
        // Root gets a node of its own here, so that a fault cannot replace the system's; anyone
        // else may use the system's, which they cannot replace.
        if (::geteuid() == 0) {
            target = path(target);
            if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("running as root where device nodes cannot be made");
        } else {
            target = u"/dev/null"_s;
        }
    }
    PipeReader reader(target);
    const QByteArray kept = QFile::encodeName(path(u"pipe, kept"_s));
    if (kind == u"fifo"_s) {
        // A second name for the pipe, through which the reader is let go even when the pipe's
        // own name was taken by a file.
        QCOMPARE(::link(QFile::encodeName(target).constData(), kept.constData()), 0);
        reader.start();
    }
    const Ending ending = run(kLunar + QStringList{option, target});
    if (kind == u"fifo"_s) {
        if (!reader.wait(5'000)) ::close(::open(kept.constData(), O_WRONLY | O_NONBLOCK));
        QVERIFY(reader.wait(60'000));
    }
    QCOMPARE(ending.how, QProcess::NormalExit);

    if (kind == u"folder"_s) {
        QCOMPARE(ending.status, 2);
        QCOMPARE(ending.err, u"保存失败：无法写入文件 %1（这是一个文件夹）\n"_s.arg(target));
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        return;
    }
    QCOMPARE(ending.err, QString());
    QCOMPARE(ending.status, 0);
    const QByteArray written = kind == u"fifo"_s ? reader.read
                               : kind.isEmpty()  ? ending.out.mid(kChartLines.size())
                                                 : QByteArray();
    QVERIFY(ending.out.startsWith(kChartLines));
    if (kind != u"null"_s) {
        if (pdf) {
            QVERIFY(written.startsWith("%PDF-"));
            QVERIFY(written.trimmed().endsWith("%%EOF"));
        } else {
            QCOMPARE(written, expected);
        }
    }
    if (kind == u"fifo"_s) QVERIFY(S_ISFIFO(mode_of(target)));
    if (kind == u"null"_s) QVERIFY(S_ISCHR(mode_of(target)));
    if (!kind.isEmpty()) QCOMPARE(ending.out, kChartLines);
}

// The disk fills up while the PDF is written: the old file is kept whole.
void TestReportCommand::full_disk_keeps_the_old_file() {
    test_support::SmallFileSystem disk;
    if (!disk.mounted()) QSKIP(qPrintable(disk.skip_reason()));
    const QString target = disk.path(u"八字.pdf"_s);
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("last year's reading");
    }
    QVERIFY(disk.fill());
    const Ending ending = run(kLunar + QStringList{u"--pdf"_s, target});
    QCOMPARE(ending.status, 2);
    QCOMPARE(ending.err.count(u'\n'), 1);
    QVERIFY2(ending.err.startsWith(u"保存失败："_s), qPrintable(ending.err));
    QCOMPARE(file_bytes(target), QByteArray("last year's reading"));
    QCOMPARE(QDir(disk.folder()).entryList(QDir::Files), (QStringList{u"filler"_s, u"八字.pdf"_s}));
}

void TestReportCommand::needs_a_chart() {
    const Ending ending = run({u"--pdf"_s, u"八字.pdf"_s});
    QCOMPARE(ending,
             console_test::refusal(
                 u"--report、--pdf 和 --text 需要 --lunar 或 --gregorian 给出出生时间。"_s));
    QCOMPARE(QDir(work_->path()).entryList(QDir::Files), QStringList());
}

// The files are behind the guard as the chart is: a wrong password writes nothing.
void TestReportCommand::guard_holds_for_files() {
    QVERIFY(console_test::guard_on(work_->path(), u"secret42"_s));
    const QStringList arguments = kLunar + QStringList{u"--pdf"_s, u"八字.pdf"_s, u"--report"_s};
    const Ending wrong = run(arguments, "secret43\n");
    QCOMPARE(wrong.status, 3);
    QCOMPARE(wrong.out, QByteArray());
    QVERIFY(!QFile::exists(path(u"八字.pdf"_s)));

    const Ending right = run(arguments, "secret42\n");
    QCOMPARE(right.status, 0);
    QCOMPARE(right.out, kChartLines + report_bytes());
    QVERIFY(QFile::exists(path(u"八字.pdf"_s)));
}

QTEST_MAIN(TestReportCommand)
#include "tst_report_command.moc"
