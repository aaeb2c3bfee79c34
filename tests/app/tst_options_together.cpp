// Options that cannot go together, from the real program: each mistake is one line on standard
// error and status 2, and nothing is done: no file of the folder is made, changed or removed.
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/console_run.h"

using namespace Qt::StringLiterals;

using console_test::Ending;

namespace {
const QStringList kLunar{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s};
const QStringList kGregorian{u"--gregorian"_s, u"1986-06-01T12:30"_s};

// Every file and folder under `root` (the program's home too) with what each file holds.
QMap<QString, QByteArray> everything_in(const QString& root) {
    QMap<QString, QByteArray> found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found.insert(path,
                     it.fileInfo().isDir() ? QByteArray("folder") : console_test::file_bytes(path));
    }
    return found;
}
}  // namespace

class TestOptionsTogether : public QObject {
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
};

void TestOptionsTogether::refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    // The last of two values would have won unseen.
    QTest::newRow("sex twice") << kLunar + QStringList{u"--sex"_s, u"男"_s, u"--sex"_s, u"女"_s,
                                                       u"--json"_s}
                               << u"--sex 只能用一次。"_s;
    QTest::newRow("gregorian twice")
        << kGregorian + QStringList{u"--gregorian"_s, u"1990-01-01T08:00"_s}
        << u"--gregorian 只能用一次。"_s;
    QTest::newRow("zone twice, one with =")
        << kGregorian + QStringList{u"--zone=Asia/Tokyo"_s, u"--zone"_s, u"Asia/Shanghai"_s}
        << u"--zone 只能用一次。"_s;
    QTest::newRow("period twice") << kLunar + QStringList{u"--period"_s, u"子"_s}
                                  << u"--period 只能用一次。"_s;
    QTest::newRow("a switch twice")
        << kLunar + QStringList{u"--report"_s, u"--report"_s} << u"--report 只能用一次。"_s;
    QTest::newRow("short and long name")
        << QStringList{u"-h"_s, u"--help"_s} << u"--help 只能用一次。"_s;
    QTest::newRow("one dash and two")
        << QStringList{u"-data-dir"_s, u"."_s, u"--data-dir"_s, u"."_s}
        << u"--data-dir 只能用一次。"_s;
    QTest::newRow("case saved twice")
        << kLunar + QStringList{u"--save-case"_s, u"甲"_s, u"--save-case"_s, u"乙"_s}
        << u"--save-case 只能用一次。"_s;
    QTest::newRow("pdf twice") << kLunar +
                                      QStringList{u"--pdf"_s, u"a.pdf"_s, u"--pdf"_s, u"b.pdf"_s}
                               << u"--pdf 只能用一次。"_s;

    // Two requests: the terms of a year and the library's work.
    for (const QStringList& library :
         {QStringList{u"--cases"_s}, QStringList{u"--case"_s, u"已有"_s},
          QStringList{u"--delete-case"_s, u"已有"_s},
          QStringList{u"--export-cases"_s, u"out.csv"_s},
          QStringList{u"--import-cases"_s, u"in.csv"_s}})
        QTest::addRow("terms with %s", qPrintable(library.first()))
            << QStringList{u"--solar-terms"_s, u"2000"_s} + library
            << u"--solar-terms 不能与 %1 一起用。"_s.arg(library.first());
    QTest::newRow("two of the library's")
        << QStringList{u"--export-cases"_s, u"out.csv"_s, u"--import-cases"_s, u"in.csv"_s}
        << u"--export-cases、--import-cases 只能用其中一个。"_s;
    QTest::newRow("a reading of the list")
        << QStringList{u"--cases"_s, u"--text"_s, u"out.txt"_s}
        << u"--report、--pdf、--text 和 --json 只能与 --case 一起用，不能与 --cases 一起用。"_s;
    // No folder is read for the terms, nor made.
    QTest::newRow("terms in a folder")
        << QStringList{u"--solar-terms"_s, u"2000"_s, u"--data-dir"_s, u"."_s}
        << u"--data-dir 不能与 --solar-terms 一起用。"_s;
    QTest::newRow("terms in the user's folder")
        << QStringList{u"--user-data"_s, u"--solar-terms"_s, u"2000"_s}
        << u"--user-data 不能与 --solar-terms 一起用。"_s;

    // The sex changes only the luck pillars of the JSON and the text, and what a saved case keeps.
    QTest::newRow("sex with the two lines")
        << kLunar + QStringList{u"--sex"_s, u"男"_s}
        << u"--sex 只能与 --json、--paipan 或 --save-case 一起用。"_s;
    QTest::newRow("sex with the reading")
        << kGregorian + QStringList{u"--sex"_s, u"女"_s, u"--pdf"_s, u"八字.pdf"_s}
        << u"--sex 只能与 --json、--paipan 或 --save-case 一起用。"_s;
    QTest::newRow("sex with a case's chart")
        << QStringList{u"--case"_s, u"已有"_s, u"--sex"_s, u"女"_s, u"--json"_s}
        << u"--sex 不能与 --case 一起用。"_s;
}

void TestOptionsTogether::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QCOMPARE(
        console_test::run_varnel(work.path(), kLunar + QStringList{u"--save-case"_s, u"已有"_s})
            .status,
        0);
    QFile csv(work.filePath(u"in.csv"_s));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("名称,出生时间,性别,备注\n");
    csv.close();
    const QMap<QString, QByteArray> before = everything_in(work.path());

    const Ending ending = console_test::run_varnel(work.path(), arguments);
    QCOMPARE(ending, console_test::refusal(line));
    QCOMPARE(everything_in(work.path()), before);
}

QTEST_GUILESS_MAIN(TestOptionsTogether)
#include "tst_options_together.moc"
