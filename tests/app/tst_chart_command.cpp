// The chart on the console, from the real program: the two lines on standard output, the notes
// and refusals on standard error, the exit statuses, and the password the guard asks for.
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/console_run.h"

using namespace Qt::StringLiterals;

using console_test::Ending;

namespace {
const QString kPassword = u"secret42"_s;
}  // namespace

class TestChartCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void charts_data();
    void charts();
    void refused_data();
    void refused();
    void guard_data();
    void guard();
    void password_from_terminal_not_echoed();

private:
    Ending run(const QStringList& arguments, const QByteArray& input = {}) const {
        return console_test::run_varnel(work_->path(), arguments, input);
    }

    std::unique_ptr<QTemporaryDir> work_;
};

void TestChartCommand::init() {
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
}

void TestChartCommand::charts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");  // the notes

    const QString chart_1986 = u"农历1986年4月24日 午时\n丙寅  癸巳  丙子  甲午  虎\n"_s;
    QTest::newRow("lunar") << QStringList{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s}
                           << chart_1986 << QString();
    QTest::newRow("lunar, leading zeros")
        << QStringList{u"--lunar=1986-04-24"_s, u"--period=午"_s} << chart_1986 << QString();
    QTest::newRow("lunar, leap month")
        << QStringList{u"--lunar"_s, u"1987-6-3"_s, u"--period"_s, u"子"_s, u"--leap"_s}
        << u"农历1987年闰6月3日 子时\n丁卯  丁未  戊寅  壬子  兔\n"_s
        << u"子时从前一日23:00起；当晚23:00后出生的，请选次日\n"_s;
    QTest::newRow("lunar, same day number without the leap month")
        << QStringList{u"--lunar"_s, u"1987-6-3"_s, u"--period"_s, u"子"_s}
        << u"农历1987年6月3日 子时\n丁卯  丁未  戊申  壬子  兔\n"_s
        << u"子时从前一日23:00起；当晚23:00后出生的，请选次日\n"_s;
    QTest::newRow("gregorian in summer time")
        << QStringList{u"--gregorian"_s, u"1986-06-01T12:30"_s} << chart_1986 << QString();
    QTest::newRow("gregorian, zone given")
        << QStringList{u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--zone"_s, u"Asia/Shanghai"_s}
        << chart_1986 << QString();
    QTest::newRow("true solar time in Urumqi")
        << QStringList{u"--gregorian"_s, u"2000-01-01T13:30"_s, u"--longitude"_s, u"87.62"_s}
        << u"农历1999年11月25日 午时\n己卯  丙子  戊午  戊午  兔\n"_s << QString();
    QTest::newRow("New York, summer time")
        << QStringList{u"--gregorian"_s, u"1988-07-01T00:30"_s, u"--zone"_s, u"America/New_York"_s}
        << u"农历1988年5月18日 子时\n戊辰  戊午  丁巳  庚子  龙\n"_s << QString();
    QTest::newRow("near a period boundary")
        << QStringList{u"--gregorian"_s, u"1985-03-10T12:57"_s}
        << u"农历1985年1月19日 午时\n乙丑  戊寅  戊申  戊午  牛\n"_s
        << u"距午时与未时交界不足5分钟，时辰可能是午时或未时\n"_s;
    QTest::newRow("repeated clock time")
        << QStringList{u"--gregorian"_s, u"1991-09-15T01:30"_s}
        << u"农历1991年8月8日 子时\n辛未  丁酉  戊子  壬子  羊\n"_s
        << u"Asia/Shanghai的1991年9月15日1:30出现过两次（时钟在此拨回），按较早的一次（夏令时）计算\n"_s;
}

void TestChartCommand::charts() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Ending ending = run(arguments);
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.err, err);
    QCOMPARE(QString::fromUtf8(ending.out), out);
    QCOMPARE(ending.status, 0);
}

void TestChartCommand::refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    const auto lunar = [](const QString& date, const QString& period) {
        return QStringList{u"--lunar"_s, date, u"--period"_s, period};
    };
    const auto gregorian = [](const QString& moment) {
        return QStringList{u"--gregorian"_s, moment};
    };
    QTest::newRow("no such Gregorian date")
        << gregorian(u"1986-02-30T12:00"_s) << u"没有公历1986年2月30日！"_s;
    QTest::newRow("no such time") << gregorian(u"1986-02-03T24:00"_s) << u"没有24:00这个时间！"_s;
    QTest::newRow("malformed moment")
        << gregorian(u"1986-06-01 12:30"_s)
        << u"公历时刻“1986-06-01 12:30”的格式不对，应为 年-月-日T时:分，如 1986-06-01T12:30！"_s;
    QTest::newRow("malformed lunar date")
        << lunar(u"1986/4/24"_s, u"午"_s)
        << u"农历日期“1986/4/24”的格式不对，应为 年-月-日，如 1986-4-24！"_s;
    QTest::newRow("day beyond its month")
        << lunar(u"1920-1-30"_s, u"子"_s) << u"农历1920年1月只有29天，请重新选择日期！"_s;
    QTest::newRow("day beyond its leap half") << (lunar(u"1922-5-30"_s, u"子"_s) << u"--leap"_s)
                                              << u"农历1922年闰5月只有29天，请重新选择日期！"_s;
    QTest::newRow("leap month that is not there")
        << (lunar(u"1986-4-1"_s, u"子"_s) << u"--leap"_s) << u"农历1986年没有闰4月！"_s;
    QTest::newRow("lunar year outside the table")
        << lunar(u"2020-1-1"_s, u"子"_s) << u"农历年份须在1920至2019之间！"_s;
    QTest::newRow("unknown period")
        << lunar(u"1986-4-24"_s, u"甲"_s)
        << u"时辰“甲”不对，应为子、丑、寅、卯、辰、巳、午、未、申、酉、戌、亥中的一个字！"_s;
    QTest::newRow("period as a clock range")
        << lunar(u"1986-4-24"_s, u"午(11:00--12:59)"_s)
        << u"时辰“午(11:00--12:59)”不对，应为子、丑、寅、卯、辰、巳、午、未、申、酉、戌、亥中的一个字！"_s;
    QTest::newRow("unknown zone") << (gregorian(u"1986-06-01T12:30"_s)
                                      << u"--zone"_s << u"Asia/Atlantis"_s)
                                  << u"未知的时区：Asia/Atlantis！"_s;
    QTest::newRow("longitude outside")
        << (gregorian(u"1986-06-01T12:30"_s) << u"--longitude"_s << u"-180.5"_s)
        << u"经度须在-180至180之间！"_s;
    QTest::newRow("longitude not a number")
        << (gregorian(u"1986-06-01T12:30"_s) << u"--longitude"_s << u"east"_s)
        << u"经度“east”不是数字，应为东经的度数，如 116.40！"_s;
    QTest::newRow("lunar 2020-01-01")
        << gregorian(u"2020-01-24T23:30"_s)
        << u"该时刻已是农历2020年1月1日，超出可测算范围（农历1920年1月1日至2019年12月30日）！"_s;
    QTest::newRow("before the table")
        << gregorian(u"1920-02-19T22:30"_s)
        << u"该时刻早于农历1920年1月1日（公历1920年2月20日），超出可测算范围！"_s;
    QTest::newRow("skipped clock time")
        << gregorian(u"1986-05-04T02:30"_s)
        << u"Asia/Shanghai的1986年5月4日2:30并不存在（时钟在此拨快），请重新输入！"_s;
    QTest::newRow("lunar without a period")
        << QStringList{u"--lunar"_s, u"1986-4-24"_s} << u"--lunar 需要用 --period 给出时辰。"_s;
    QTest::newRow("both kinds") << (lunar(u"1986-4-24"_s, u"午"_s)
                                    << u"--gregorian"_s << u"1986-06-01T12:30"_s)
                                << u"--lunar 和 --gregorian 只能用其中一个。"_s;
    QTest::newRow("period alone") << QStringList{u"--period"_s, u"午"_s}
                                  << u"--period 和 --leap 只能与 --lunar 一起用。"_s;
    QTest::newRow("zone with a lunar date")
        << (lunar(u"1986-4-24"_s, u"午"_s) << u"--zone"_s << u"Asia/Shanghai"_s)
        << u"--zone 和 --longitude 只能与 --gregorian 一起用。"_s;
}

// Bad input: one line on standard error, nothing on standard output, status 2.
void TestChartCommand::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Ending ending = run(arguments);
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.err, err + u'\n');
    QCOMPARE(ending.out, QByteArray());
    QCOMPARE(ending.status, 2);
}

void TestChartCommand::guard_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("out");
    const QStringList lunar{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s};
    const QString chart = u"农历1986年4月24日 午时\n丙寅  癸巳  丙子  甲午  虎\n"_s;
    const QByteArray right = kPassword.toUtf8() + "\n";
    QTest::newRow("guard off: no question")
        << false << lunar << QByteArray("anything\n") << 0 << QString() << chart;
    QTest::newRow("right password") << true << lunar << right << 0 << u"请输入密码：\n"_s << chart;
    QTest::newRow("right password, CR LF, blanks")
        << true << lunar << " "_ba + kPassword.toUtf8() + " \r\n"
        << 0 << u"请输入密码：\n"_s << chart;
    QTest::newRow("wrong password") << true << lunar << QByteArray("secret43\n") << 3
                                    << u"请输入密码：\n密码输入错误！\n"_s << QString();
    QTest::newRow("nothing on standard input")
        << true << lunar << QByteArray() << 3 << u"请输入密码：\n密码输入错误！\n"_s << QString();
    // The prompt keeps a line of its own, so a note after it is still one line.
    QTest::newRow("note after the prompt")
        << true << QStringList{u"--gregorian"_s, u"1985-03-10T12:57"_s} << right << 0
        << u"请输入密码：\n距午时与未时交界不足5分钟，时辰可能是午时或未时\n"_s
        << u"农历1985年1月19日 午时\n乙丑  戊寅  戊申  戊午  牛\n"_s;
}

// The guard of the data folder holds for the console too; the password comes as one line of
// standard input when that is not a terminal.
void TestChartCommand::guard() {
    QFETCH(bool, on);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, err);
    QFETCH(QString, out);
    if (on) QVERIFY(console_test::guard_on(work_->path(), kPassword));
    const Ending ending = run(arguments, input);
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.err, err);
    QCOMPARE(QString::fromUtf8(ending.out), out);
    QCOMPARE(ending.status, status);
}

// From a terminal the password is read without echo: nothing of it appears on the terminal.
void TestChartCommand::password_from_terminal_not_echoed() {
    QVERIFY(console_test::guard_on(work_->path(), kPassword));
    const QByteArray program = QByteArrayLiteral(VARNEL_PROGRAM);
    const QByteArray folder = QFile::encodeName(work_->path());
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    QVERIFY(child >= 0);
    if (child == 0) {
        if (chdir(folder.constData()) != 0) _exit(127);
        setenv("QT_QPA_PLATFORM", "varnel-no-display", 1);
        execl(program.constData(), program.constData(), "--lunar", "1986-4-24", "--period", "午",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    QByteArray seen;
    const auto read_until = [&](const QByteArray& wanted) {
        QDeadlineTimer deadline(30'000);
        while (!seen.contains(wanted) && !deadline.hasExpired()) {
            char buffer[256];
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got <= 0) break;
            seen.append(buffer, got);
        }
    };
    read_until(QByteArrayLiteral("请输入密码："));
    QVERIFY2(seen.contains(QByteArrayLiteral("请输入密码：")), seen.constData());
    // The prompt is out only once echo is off, so the password typed now stays unseen.
    const QByteArray typed = kPassword.toUtf8() + "\n";
    QCOMPARE(write(terminal, typed.constData(), typed.size()), ssize_t(typed.size()));
    read_until(QByteArrayLiteral("虎"));
    int status = -1;
    waitpid(child, &status, 0);
    close(terminal);
    QVERIFY2(seen.contains(QByteArrayLiteral("丙寅  癸巳  丙子  甲午  虎")), seen.constData());
    QVERIFY2(!seen.contains(kPassword.toUtf8()), seen.constData());
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_MAIN(TestChartCommand)
#include "tst_chart_command.moc"
