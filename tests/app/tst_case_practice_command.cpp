// Tags, the search, the chart as saved, backup and restore, from the real program on the
// console.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/console_run.h"
#include "tests/document/pdf_tools.h"

using namespace Qt::StringLiterals;

using console_test::Ending;

namespace {
// Runs command lines against a throwaway library of two saved cases and compares exit status,
// standard output and standard error with exact text. The calls of one test share one working
// directory, so what a request saves, tags or deletes is there for the next, and their order
// matters. The directory and the two cases are made anew before each test and each data row. Most
// checks read the library back through its own listing and searches; one test edits the database
// by hand to stage a chart saved differently.
const QStringList kLunar{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s};
// Three minutes after 立春 2024: by the solar terms 甲辰 丙寅 戊戌 庚申.
const QStringList kWang{u"--gregorian"_s, u"2024-02-04T16:30"_s, u"--sex"_s, u"男"_s};
// Fields are parted by tabs: name, date, sex (empty here), pillars, animal. The line ends in a
// tab, so a test appends the expected tags and a line break.
const QString kZhangLine = u"张三\t农历1986年4月24日 午时\t\t丙寅  癸巳  丙子  甲午  虎\t"_s;
// The listing shows the lunar year 癸卯, though by the solar terms the year is already 甲辰. The
// search test rests on this difference.
const QString kWangLine =
    u"王五\t公历2024-02-04 16:30 Asia/Shanghai\t男\t癸卯  乙丑  戊戌  庚申  兔\t"_s;
}  // namespace

// Qt Test calls the private slots by name: init before each test, and a slot ending in _data to
// supply the rows of its namesake.
class TestCasePracticeCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> work_;

    // The same directory is passed on every call, so cases saved by one run are found by the next.
    Ending run(const QStringList& arguments) const {
        return console_test::run_varnel(work_->path(), arguments);
    }
    // For requests where only standard output is compared; status and standard error are dropped.
    QString out(const QStringList& arguments) const {
        return QString::fromUtf8(run(arguments).out);
    }

private slots:
    void init() {
        work_ = std::make_unique<QTemporaryDir>();
        // The spaces and the repeated tag are deliberate: " 家人,2024,家人 " must be listed as
        // "家人,2024".
        QVERIFY(run(kLunar +
                    QStringList{u"--save-case"_s, u"张三"_s, u"--tags"_s, u" 家人,2024,家人 "_s})
                    .status == 0);
        QVERIFY(run(kWang + QStringList{u"--save-case"_s, u"王五"_s}).status == 0);
    }

    void tags_listed_replaced_and_cleared() {
        QCOMPARE(out({u"--cases"_s}), kZhangLine + u"家人,2024\n"_s + kWangLine + u"\n"_s);
        // The full-width comma parts tags too: "客户，VIP" comes back as two, joined by a plain
        // comma.
        QCOMPARE(run({u"--tag-case"_s, u"王五"_s, u"--tags"_s, u"客户，VIP"_s}).status, 0);
        QCOMPARE(out({u"--find-cases"_s, u"#VIP"_s}), kWangLine + u"客户,VIP\n"_s);
        // An empty value, written with the equals sign, clears the tags, whereas leaving --tags
        // out is refused.
        QCOMPARE(run({u"--tag-case"_s, u"王五"_s, u"--tags="_s}).status, 0);
        QCOMPARE(out({u"--find-cases"_s, u"王"_s}), kWangLine + u"\n"_s);
        const Ending json = run({u"--case"_s, u"张三"_s, u"--json"_s});
        QCOMPARE(json.status, 0);
        QCOMPARE(QJsonDocument::fromJson(json.out)[u"tags"_s].toVariant().toStringList(),
                 (QStringList{u"家人"_s, u"2024"_s}));
    }

    // One line on standard error, status 2, and the library as it was.
    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        QTest::newRow("unknown case") << QStringList{u"--tag-case"_s, u"无"_s, u"--tags"_s, u"a"_s}
                                      << u"没有名为“无”的命例！"_s;
        QTest::newRow("tab in a tag")
            << QStringList{u"--tag-case"_s, u"张三"_s, u"--tags"_s, u"a\tb"_s}
            << u"标签只能是一行文字，不能含制表符或换行！"_s;
        QTest::newRow("line break in a tag, saving")
            << kLunar + QStringList{u"--save-case"_s, u"新"_s, u"--tags"_s, u"a\nb"_s}
            << u"标签只能是一行文字，不能含制表符或换行！"_s;
        QTest::newRow("tags alone") << QStringList{u"--tags"_s, u"a"_s}
                                    << u"--tags 只能与 --save-case 或 --tag-case 一起用。"_s;
        QTest::newRow("no tags given")
            << QStringList{u"--tag-case"_s, u"张三"_s} << u"--tag-case 需要用 --tags 给出标签。"_s;
        QTest::newRow("changed alone")
            << QStringList{u"--changed"_s} << u"--changed 只能与 --cases 一起用。"_s;
        // 丙 is the third stem and 丑 the second branch; only stems and branches both odd or both
        // even in their order pair up, so 丙丑 is none of the sixty.
        QTest::newRow("not a pillar") << QStringList{u"--find-cases"_s, u"日:丙丑"_s}
                                      << u"“日:丙丑”中的“丙丑”不是干支，应写如 日:甲子。"_s;
        QTest::newRow("two requests")
            << QStringList{u"--find-cases"_s, u"a"_s, u"--recharge-case"_s, u"张三"_s}
            << u"--find-cases、--recharge-case 只能用其中一个。"_s;
        QTest::newRow("unknown case to rechart")
            << QStringList{u"--recharge-case"_s, u"无"_s} << u"没有名为“无”的命例！"_s;
    }
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        // Listed before and after, so a refused save that still added 新, or a refused tagging that
        // still changed 张三, would show up.
        const QString before = out({u"--cases"_s});
        const Ending refused = run(arguments);
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.err, err + u'\n');
        QCOMPARE(refused.out, QByteArray());
        QCOMPARE(out({u"--cases"_s}), before);
    }

    // The lunar chart of 王五 has a 癸卯 year; the search reads the chart by the solar terms.
    void search_by_the_solar_terms() {
        QCOMPARE(out({u"--find-cases"_s, u"甲辰"_s}), kWangLine + u"\n"_s);
        // 癸卯 stands in the line listed for 王五, yet finds nothing, and finding nothing prints
        // nothing.
        QCOMPARE(out({u"--find-cases"_s, u"癸卯"_s}), QString());
        // A pillar tied to its place and a tag, parted by a space, in one search.
        QCOMPARE(out({u"--find-cases"_s, u"时:甲午 #家人"_s}), kZhangLine + u"家人,2024\n"_s);
    }

    // A saved day pillar that today's program reads otherwise: told on standard error and in
    // the JSON, the chart on standard output as it is; listed by --changed until recharted.
    void changed_since_saved() {
        {
            // A named connection in its own block: the handle must be gone before removeDatabase,
            // or Qt warns that the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"by-hand"_s);
            db.setDatabaseName(work_->filePath(u"cases.sqlite"_s));
            QVERIFY(db.open());
            // Only the day pillar and the version are altered, so the other pillars and the start
            // of luck must agree on both sides below.
            QVERIFY(
                QSqlQuery(db).exec(u"UPDATE cases SET saved_version = '2.9.0', "
                                   "day_pillar = '丁酉' WHERE name = '王五'"_s));
            db.close();
        }
        QSqlDatabase::removeDatabase(u"by-hand"_s);
        const Ending shown = run({u"--case"_s, u"王五"_s});
        QCOMPARE(shown.status, 0);
        // The first two arguments of kWang leave out the sex: the opened case prints the same
        // chart text as the bare date.
        QCOMPARE(shown.out, run(kWang.mid(0, 2)).out);
        QCOMPARE(shown.err, u"此命例保存时（2.9.0）的日柱为 丁酉，现在为 戊戌\n"_s);
        const QJsonObject change =
            QJsonDocument::fromJson(run({u"--case"_s, u"王五"_s, u"--json"_s}).out)
                .object()[u"changed_since_saved"_s]
                .toObject();
        QCOMPARE(change[u"version"_s].toString(), u"2.9.0"_s);
        // Year, month, day, hour: only the third differs from the pillars under "now".
        QCOMPARE(change[u"before"_s][u"pillars"_s].toVariant().toStringList(),
                 (QStringList{u"甲辰"_s, u"丙寅"_s, u"丁酉"_s, u"庚申"_s}));
        QCOMPARE(change[u"now"_s][u"pillars"_s].toVariant().toStringList(),
                 (QStringList{u"甲辰"_s, u"丙寅"_s, u"戊戌"_s, u"庚申"_s}));
        const QJsonObject luck_start{
            {u"years"_s, 9}, {u"months"_s, 10}, {u"days"_s, 29}, {u"hours"_s, 10}};
        QCOMPARE(change[u"before"_s][u"luck_start"_s].toObject(), luck_start);
        QCOMPARE(change[u"now"_s][u"luck_start"_s].toObject(), luck_start);
        // On paper under the heading; the text file is the reading's text alone.
        const QString pdf = work_->filePath(u"王五.pdf"_s);
        QCOMPARE(run({u"--case"_s, u"王五"_s, u"--pdf"_s, pdf}).status, 0);
        // The text is compared with its whitespace removed, so the expected words lack the spaces
        // that standard error has around the pillars.
        QVERIFY(document_test::without_whitespace(document_test::paper_text(pdf).body)
                    .contains(u"此命例保存时（2.9.0）的日柱为丁酉，现在为戊戌"_s));
        QCOMPARE(run({u"--case"_s, u"王五"_s, u"--report"_s}).out,
                 run(kWang.mid(0, 2) + QStringList{u"--report"_s}).out);
        // 张三, whose saved chart was not touched, must not appear.
        QCOMPARE(out({u"--cases"_s, u"--changed"_s}), kWangLine + u"\n"_s);
        // Listing and tagging keep the saved chart.
        QCOMPARE(run({u"--tag-case"_s, u"王五"_s, u"--tags"_s, u"x"_s}).status, 0);
        // Found by 丁酉, the pillar written by hand, which shows that the search reads the saved
        // pillars and that tagging did not chart the case again.
        QCOMPARE(out({u"--find-cases"_s, u"日:丁酉"_s}), kWangLine + u"x\n"_s);

        // Recharting replaces the saved chart: the notice goes, --changed lists nothing, and the
        // day is found as 戊戌. The tag x stays.
        const Ending recharted = run({u"--recharge-case"_s, u"王五"_s});
        QCOMPARE(recharted.status, 0);
        QCOMPARE(recharted.err, QString());
        QCOMPARE(out({u"--cases"_s, u"--changed"_s}), QString());
        QCOMPARE(run({u"--case"_s, u"王五"_s}).err, QString());
        QCOMPARE(out({u"--find-cases"_s, u"日:戊戌"_s}), kWangLine + u"x\n"_s);
    }

    // A case saved by the conventions it was charted by opens by them, and lists with them.
    void conventions_kept() {
        // At 23:30 the choice of --zi-hour decides which day the pillar belongs to, so a lost
        // convention would change the chart.
        const QStringList late{u"--gregorian"_s, u"1980-01-15T23:30"_s,
                               u"--zi-hour"_s,   u"same-day"_s,
                               u"--qiyun"_s,     u"days"_s,
                               u"--sex"_s,       u"女"_s};
        const Ending saved = run(late + QStringList{u"--save-case"_s, u"晚子"_s, u"--json"_s});
        QCOMPARE(saved.status, 0);
        // Opened by name alone, without the options, so equal charts and luck mean the conventions
        // came from the library.
        const QJsonObject shown =
            QJsonDocument::fromJson(run({u"--case"_s, u"晚子"_s, u"--json"_s}).out).object();
        const QJsonObject chart = QJsonDocument::fromJson(saved.out).object();
        QCOMPARE(shown[u"solar_term_chart"_s], chart[u"solar_term_chart"_s]);
        QCOMPARE(shown[u"luck"_s], chart[u"luck"_s]);
        // Holds only if the key is there with a null value; a missing key would be undefined,
        // which isNull does not accept.
        QVERIFY(shown[u"changed_since_saved"_s].isNull());
        // By the defaults the day would be the next one: the search finds the kept day.
        const QJsonObject next_day =
            QJsonDocument::fromJson(run(late.mid(0, 2) + QStringList{u"--json"_s}).out).object();
        const QString day = chart[u"solar_term_chart"_s][u"pillars"_s][2].toString();
        // Without this difference the search below could not tell the kept day from the default
        // one. Index 2 is the day pillar.
        QVERIFY(day != next_day[u"solar_term_chart"_s][u"pillars"_s][2].toString());
        QVERIFY(out({u"--find-cases"_s, u"日:"_s + day}).startsWith(u"晚子\t"_s));
        QCOMPARE(run({u"--export-cases"_s, work_->filePath(u"c.csv"_s)}).status, 0);
        // The conventions close the row, and rows end in a carriage return and line feed.
        QVERIFY(
            console_test::file_bytes(work_->filePath(u"c.csv"_s)).contains(",same-day,days\r\n"));
    }

    // The count on standard output; a file that is no backup: one line, status 1, nothing changed.
    void backup_and_restore() {
        const QString list = out({u"--cases"_s});
        const QString backup = work_->filePath(u"备份.sqlite"_s);
        const Ending backed_up = run({u"--backup-cases"_s, backup});
        QCOMPARE(backed_up.status, 0);
        QCOMPARE(QString::fromUtf8(backed_up.out), u"已把2个命例备份到 %1。\n"_s.arg(backup));
        // One case is removed after the backup, so the equal list below can only come from the
        // restore.
        QCOMPARE(run({u"--delete-case"_s, u"王五"_s}).status, 0);
        const Ending restored = run({u"--restore-cases"_s, backup});
        QCOMPARE(restored.status, 0);
        // The count is that of the backup, two, not of the library with one case left; that
        // library is kept beside the new one under the name given here.
        QCOMPARE(QString::fromUtf8(restored.out),
                 u"已从 %1 恢复2个命例；原来的命例库留作 %2。\n"_s.arg(
                     backup, work_->filePath(u"cases.sqlite.before-restore"_s)));
        QCOMPARE(out({u"--cases"_s}), list);
        const QString csv = work_->filePath(u"命例.csv"_s);
        QCOMPARE(run({u"--export-cases"_s, csv}).status, 0);
        // A real file of the wrong kind gives status 1, unlike the status 2 of the refused
        // requests above.
        const Ending refused = run({u"--restore-cases"_s, csv});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.err,
                 u"文件 %1 不是完好的命例库备份，没有恢复；命例库没有改动。\n"_s.arg(csv));
        QCOMPARE(out({u"--cases"_s}), list);
    }
};

QTEST_GUILESS_MAIN(TestCasePracticeCommand)
#include "tst_case_practice_command.moc"
