#include <QTemporaryDir>
#include <QTest>

#include "cases/csv.h"
#include "cases/library.h"
#include "tests/cases/case_fixture.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
const QByteArray kHeader =
    "名称,历法,农历年,农历月,农历日,闰月,时辰,公历时刻,时区,经度,性别,备注,保存时间,修改时间\r\n";
}

class TestCaseCsv : public QObject {
    Q_OBJECT

private slots:
    // Everything a case holds comes back from its CSV file, awkward texts and times included.
    void export_import_round_trip() {
        QTemporaryDir from_dir, to_dir;
        QList<cases::Case> saved;
        {
            cases::Library from(from_dir.path());
            for (const QString& name :
                 {u"逗号,名"_s, u"'); DROP TABLE cases; --"_s, u"\"引号\""_s, u"😀"_s}) {
                cases::Case c = case_fixture::lunar_case(name);
                QCOMPARE(cases::message_of(from.save(c)), QString());
            }
            cases::Case g = case_fixture::gregorian_case(u"公历"_s);
            g.note = u"多行\r\n备注"_s;
            QCOMPARE(cases::message_of(from.save(g)), QString());
            cases::Case leap = case_fixture::lunar_case(u"闰月"_s);
            leap.birth = engine::LunarBirth{{1987, 6, 3, true}, varnel::engine::Branch::Zi};
            QCOMPARE(cases::message_of(from.save(leap)), QString());
            saved = *from.all();
            QCOMPARE(
                cases::message_of(cases::write_csv_file(from_dir.filePath(u"导出.csv"_s), saved)),
                QString());
        }
        const QByteArray bytes = *cases::read_file(from_dir.filePath(u"导出.csv"_s));
        QVERIFY(bytes.startsWith(kHeader));
        cases::Library to(to_dir.path());
        const cases::ImportOutcome outcome = cases::import_csv(to, bytes);
        QCOMPARE(cases::message_of(outcome.error), QString());
        QCOMPARE(outcome.taken, saved.size());
        QCOMPARE(outcome.refused, QStringList());
        const QList<cases::Case> back = *to.all();
        QCOMPARE(back.size(), saved.size());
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
        QCOMPARE(library.find(u"也好"_s)->note, u"a,\"b\""_s);
        QCOMPARE(cases::import_report(outcome).first(), u"导入了2个命例。"_s);
        QCOMPARE(cases::import_report(outcome).at(1), u"以下7行没有导入："_s);
    }

    // A file that is not CSV of cases gives nothing, not even its good-looking rows.
    void not_csv_takes_nothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = "好,农历,1986,4,24,否,午,,,,男,,,\r\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no header") << good;
        QTest::newRow("other header") << QByteArray("name,note\r\n") + good;
        QTest::newRow("a heading twice") << QByteArray(kHeader).replace("备注", "名称") + good;
        QTest::newRow("open quote") << kHeader + good + "\"坏,农历\r\n";
        QTest::newRow("quote in a field") << kHeader + good + "坏\"名,农历\r\n";
        QTest::newRow("not UTF-8") << kHeader + good + "\xff\xfe\r\n";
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

    void byte_order_mark_is_read_past() {
        QTemporaryDir dir;
        cases::Library library(dir.path());
        const cases::ImportOutcome outcome = cases::import_csv(
            library, "\xef\xbb\xbf" + kHeader + "好,农历,1986,4,24,否,午,,,,男,,,\n");
        QCOMPARE(outcome.taken, 1);
    }
};

QTEST_GUILESS_MAIN(TestCaseCsv)
#include "tst_case_csv.moc"
