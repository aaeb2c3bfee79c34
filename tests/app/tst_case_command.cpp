// The case library on the console, from the real program: saving with a chart request, the list,
// one case's chart, deleting, CSV out and in, a damaged library and the password guard.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/console_run.h"

using namespace Qt::StringLiterals;

using console_test::Ending;
using console_test::file_bytes;

namespace {
const QString kPassword = u"secret42"_s;
const QStringList kLunar{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s};
const QString kChart = u"农历1986年4月24日 午时\n丙寅  癸巳  丙子  甲午  虎\n"_s;
}  // namespace

class TestCaseCommand : public QObject {
    Q_OBJECT

private:
    Ending run(const QStringList& arguments, const QByteArray& input = {}) const {
        return console_test::run_varnel(work_->path(), arguments, input);
    }
    QString library() const { return work_->filePath(u"cases.sqlite"_s); }

    std::unique_ptr<QTemporaryDir> work_;

private slots:
    void init() {
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
    }

    // Saving prints what the chart request prints; the saved case prints it again, notes on
    // standard error included, with or without the reading.
    void saved_case_prints_as_saved_data() {
        QTest::addColumn<QStringList>("chart");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QStringList>("kept");  // for the case alone: the two lines show no sex
        QTest::newRow("lunar") << kLunar << QStringList() << QStringList();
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
        QCOMPARE(saved.out, run(chart + extra).out);
        const Ending shown = run(QStringList{u"--case"_s, u"张三"_s} + extra);
        QCOMPARE(shown.status, 0);
        QCOMPARE(shown.out, saved.out);
        QCOMPARE(shown.err, saved.err);
        QVERIFY(QFileInfo::exists(library()));
        QCOMPARE(QFile::permissions(library()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    // A case saved with an older name of a zone charts as the zone itself, both charts of it.
    void older_zone_name_charts() {
        const QStringList birth{u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--zone"_s, u"PRC"_s};
        QCOMPARE(run(birth + QStringList{u"--save-case"_s, u"旧名"_s}).status, 0);
        const Ending shown = run({u"--case"_s, u"旧名"_s, u"--json"_s});
        QCOMPARE(shown.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(shown.out).object();
        QStringList pillars;
        for (const QJsonValue& pillar : json[u"solar_term_chart"_s][u"pillars"_s].toArray())
            pillars.append(pillar.toString());
        QCOMPARE(pillars.join(u' '), u"丙寅 癸巳 丙子 甲午"_s);
        QCOMPARE(shown.out, run(birth + QStringList{u"--json"_s}).out);
    }

    void list_is_one_line_a_case() {
        QCOMPARE(run(kLunar + QStringList{u"--save-case"_s, u"乙"_s, u"--sex"_s, u"女"_s,
                                          u"--note"_s, u"备注"_s})
                     .status,
                 0);
        QCOMPARE(run({u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--longitude"_s, u"116.4"_s,
                      u"--save-case"_s, u"甲"_s})
                     .status,
                 0);
        const Ending list = run({u"--cases"_s});
        QCOMPARE(list.status, 0);
        QCOMPARE(list.err, QString());
        QCOMPARE(QString::fromUtf8(list.out),
                 u"乙\t农历1986年4月24日 午时\t女\t丙寅  癸巳  丙子  甲午  虎\n"
                 "甲\t公历1986-06-01 12:30 Asia/Shanghai 真太阳时 东经116.40\t\t"
                 "丙寅  癸巳  丙子  甲午  虎\n"_s);
    }

    // Nothing is saved, nothing printed on standard output, one line on standard error.
    void save_refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        QTest::newRow("taken name") << kLunar + QStringList{u"--save-case"_s, u"已有"_s}
                                    << u"已有名为“已有”的命例，请换一个名称！"_s;
        QTest::newRow("taken name with blanks")
            << kLunar + QStringList{u"--save-case"_s, u" 已有 "_s}
            << u"已有名为“已有”的命例，请换一个名称！"_s;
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
        QCOMPARE(run(kLunar + QStringList{u"--save-case"_s, u"已有"_s}).status, 0);
        const QByteArray before = run({u"--cases"_s}).out;
        const Ending ending = run(arguments);
        QCOMPARE(ending.status, 2);
        QCOMPARE(ending.out, QByteArray());
        QCOMPARE(ending.err.count(u'\n'), 1);
        if (!err.isEmpty()) QCOMPARE(ending.err, err + u'\n');
        QCOMPARE(run({u"--cases"_s}).out, before);
    }

    void delete_export_import() {
        for (const QString& name : {u"甲"_s, u"'); DROP TABLE cases; --"_s, u"😀,\"引\""_s})
            QCOMPARE(
                run(kLunar + QStringList{u"--save-case"_s, name, u"--note"_s, u"多\n行"_s}).status,
                0);
        const QByteArray list = run({u"--cases"_s}).out;
        const QString csv = work_->filePath(u"导出.csv"_s);
        QCOMPARE(run({u"--export-cases"_s, csv}).status, 0);
        QCOMPARE(run({u"--delete-case"_s, u"甲"_s}).status, 0);
        QCOMPARE(run({u"--cases"_s}).out.count('\n'), 2);
        const Ending imported = run({u"--import-cases"_s, csv});
        QCOMPARE(imported.status, 0);
        QCOMPARE(QString::fromUtf8(imported.out), u"导入了1个命例。\n"_s);
        QCOMPARE(imported.err,
                 u"以下2行没有导入：\n"
                 "第2行：已有名为“'); DROP TABLE cases; --”的命例，请换一个名称！\n"
                 "第4行：已有名为“😀,\"引\"”的命例，请换一个名称！\n"_s);
        QCOMPARE(run({u"--cases"_s}).out, list);
        // A file that is not CSV of cases: nothing taken.
        QFile other(work_->filePath(u"other.csv"_s));
        QVERIFY(other.open(QIODevice::WriteOnly));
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
        QTest::newRow("case") << QStringList{u"--case"_s, u"新"_s};
        QTest::newRow("delete") << QStringList{u"--delete-case"_s, u"新"_s};
        QTest::newRow("import") << QStringList{u"--import-cases"_s, u"x.csv"_s};
    }
    void damaged_library() {
        QFETCH(QStringList, arguments);
        const QByteArray junk = "这不是命例库，但它是用户的文件。\n";
        {
            QFile file(library());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(junk);
            QFile csv(work_->filePath(u"x.csv"_s));
            QVERIFY(csv.open(QIODevice::WriteOnly));
            csv.write(
                "名称,历法,农历年,农历月,农历日,闰月,时辰,公历时刻,时区,经度,性别,备注,保存时间,"
                "修改时间\n");
        }
        const Ending ending = run(arguments);
        QCOMPARE(ending.status, 1);
        QCOMPARE(ending.out, QByteArray());
        QCOMPARE(
            ending.err,
            u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。\n"_s.arg(library()));
        QCOMPARE(file_bytes(library()), junk);
        QVERIFY(!QFile::exists(library() + u"-wal"_s));
    }

    // The log speaks only when asked, and then names the file it refused beside the user's line.
    void log_when_asked() {
        QFile file(library());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("这不是命例库\n");
        file.close();
        const QString line =
            u"命例库文件 %1 已损坏或无法读取，程序没有改动它；命例库暂不能用。\n"_s.arg(library());
        QCOMPARE(run({u"--cases"_s}).err, line);
        qputenv("QT_LOGGING_RULES", "varnel.*=true");
        const Ending logged = run({u"--cases"_s});
        qunsetenv("QT_LOGGING_RULES");
        QCOMPARE(logged.status, 1);
        QVERIFY2(logged.err.startsWith(u"varnel.cases: library refused: %1"_s.arg(library())),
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
        QVERIFY(console_test::guard_on(work_->path(), kPassword));
        const Ending wrong = run(arguments, "secret43\n");
        QCOMPARE(wrong.status, 3);
        QCOMPARE(wrong.err, u"请输入密码：\n密码输入错误！\n"_s);
        QCOMPARE(wrong.out, QByteArray());
        QVERIFY(!QFile::exists(library()));
        QVERIFY(!QFile::exists(work_->filePath(u"out.csv"_s)));
        const Ending right =
            run(kLunar + QStringList{u"--save-case"_s, u"新"_s}, kPassword.toUtf8() + "\n");
        QCOMPARE(right.status, 0);
        QCOMPARE(QString::fromUtf8(right.out), kChart);
        const Ending list = run({u"--cases"_s}, kPassword.toUtf8() + "\n");
        QCOMPARE(list.err, u"请输入密码：\n"_s);
        QVERIFY(list.out.startsWith("新\t"));
    }
};

QTEST_GUILESS_MAIN(TestCaseCommand)
#include "tst_case_command.moc"
