// The chart on the console, from the real program: the two lines on standard output, the notes
// and refusals on standard error, the exit statuses, and the password the guard asks for.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "tests/app/console_run.h"

using namespace Qt::StringLiterals;

using console_test::Ending;

namespace {
// The guard is turned on with this same string that the tests later type, so the two cannot drift
// apart.
const QString kPassword = u"secret42"_s;
// This reading brings no note of its own, so in the output tests the one line on standard error
// has to be the write error.
const QStringList kLunar{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s};

// Starts the program with its standard output on /dev/full or closed, standard error into a
// file, and gives the exit status and what standard error got.
struct Spawned {
    // Stays -1 when the program could not be started or was ended by a signal. Exit statuses run
    // from 0 to 255, so -1 cannot be taken for one of them.
    int status = -1;
    QString err;
};
// The file actions are carried out in the child, in the order they were added, before the program
// begins, so the test's own descriptors stay as they are. Standard error goes to a file and not a
// pipe, so the child can be waited for first and its words read afterwards.
Spawned spawn_varnel(const QString& folder, const QStringList& arguments, bool closed) {
    const QByteArray program = QByteArrayLiteral(VARNEL_PROGRAM);
    const QByteArray err_path = QFile::encodeName(folder + u"/stderr"_s);
    // These arrays own the bytes that argv points into. They must not be changed or go out of
    // scope before posix_spawn has returned.
    std::vector<QByteArray> words{program};
    for (const QString& argument : arguments) words.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    // The argument list carries no count, so a null pointer has to mark its end.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Closed means the child has no descriptor 1 at all and a write to it fails as a bad
    // descriptor. On /dev/full the descriptor is good, but each write fails for lack of space. The
    // open for standard error that follows may get the free number 1 for a moment, but it is moved
    // to 2 and 1 is closed again.
    if (closed)
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A read from here meets the end of input at once, so the program cannot wait on whatever the
    // test itself has as standard input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = -1;
    // posix_spawn returns the error number itself, and zero on success. The child gets the test's
    // own environment.
    const int spawned =
        posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), environ);
    // Released before the early return below, so both outcomes free it.
    posix_spawn_file_actions_destroy(&actions);
    Spawned result;
    if (spawned != 0) return result;
    int status = 0;
    // The file is complete once the child has ended, so the wait comes before the read.
    waitpid(child, &status, 0);
    // The status word holds an exit status just when the child exited by itself; an end by signal
    // is turned into -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile err(QFile::decodeName(err_path));
    if (err.open(QIODevice::ReadOnly)) result.err = QString::fromUtf8(err.readAll());
    return result;
}

// Starts the program on a new terminal in `folder` to reckon 农历1986年4月24日 午时, asking for
// the password there; gives the child's id (negative where no terminal could be had) and the
// terminal's controlling side in `terminal`.
pid_t chart_on_a_terminal(const QString& folder, int* terminal) {
    // Both byte strings are made before the fork, so the child has no conversion left to do.
    const QByteArray program = QByteArrayLiteral(VARNEL_PROGRAM);
    const QByteArray place = QFile::encodeName(folder);
    // Returns in both processes: zero in the child, whose three standard streams are the new
    // terminal, and the child's id in the parent. The terminal is also the child's controlling
    // one, which is what turns a typed Ctrl-C into SIGINT. The parent owns the descriptor in
    // `terminal`, so the caller closes it.
    const pid_t child = forkpty(terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        // _exit leaves out the exit handlers and buffered output the child has copied from the
        // test. Status 127 is what a shell gives for a command it could not run.
        if (chdir(place.constData()) != 0) _exit(127);
        // No window can open under this name, so a chart that arrives was made without one.
        setenv("QT_QPA_PLATFORM", "varnel-no-display", 1);
        // execl takes a variable number of arguments, so the closing null is cast to give it the
        // pointer type that is read there.
        execl(program.constData(), program.constData(), "--lunar", "1986-4-24", "--period", "午",
              static_cast<char*>(nullptr));
        // Reached just when execl failed, as a successful one does not return.
        _exit(127);
    }
    return child;
}
}  // namespace

// Qt Test fills a table from the slot ending in _data, then calls the slot of the same name once
// for each row. init() runs before each of those calls but not before the table is filled, so the
// tables must not use `work_`.
class TestChartCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void charts_data();
    void charts();
    void refused_data();
    void refused();
    void zones_data();
    void zones();
    void full_or_closed_output_data();
    void full_or_closed_output();
    void guard_data();
    void guard();
    void password_from_terminal_not_echoed();
    void echo_back_when_ended_at_the_prompt_data();
    void echo_back_when_ended_at_the_prompt();

private:
    // Works in the row's own folder. A guard has to be put into that folder before this is called,
    // as guard() does.
    Ending run(const QStringList& arguments, const QByteArray& input = {}) const {
        return console_test::run_varnel(work_->path(), arguments, input);
    }

    // Giving it a new folder deletes the one before with all its files.
    std::unique_ptr<QTemporaryDir> work_;
};

// Qt Test knows this slot by its name and runs it before each row. A guard turned on for one row
// therefore cannot reach the next.
void TestChartCommand::init() {
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
}

void TestChartCommand::charts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");  // the notes

    // Several rows share this chart: a lunar date and a clock time for the same birth must give
    // the same text.
    const QString chart_1986 = u"农历1986年4月24日 午时\n丙寅  癸巳  丙子  甲午  虎\n"_s;
    QTest::newRow("lunar") << QStringList{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s, u"午"_s}
                           << chart_1986 << QString();
    // Also covers the form with an equals sign, where option and value are one argument.
    QTest::newRow("lunar, leading zeros")
        << QStringList{u"--lunar=1986-04-24"_s, u"--period=午"_s} << chart_1986 << QString();
    QTest::newRow("lunar, leap month")
        << QStringList{u"--lunar"_s, u"1987-6-3"_s, u"--period"_s, u"子"_s, u"--leap"_s}
        << u"农历1987年闰6月3日 子时\n丁卯  丁未  戊寅  壬子  兔\n"_s
        << u"子时从前一日23:00起；当晚23:00后出生的，请选次日\n"_s;
    // The leap month repeats the month pillar 丁未, but its day comes 30 days after this one: 戊申 is
    // place 45 in the cycle of sixty, and 30 further on is 戊寅, place 15.
    QTest::newRow("lunar, same day number without the leap month")
        << QStringList{u"--lunar"_s, u"1987-6-3"_s, u"--period"_s, u"子"_s}
        << u"农历1987年6月3日 子时\n丁卯  丁未  戊申  壬子  兔\n"_s
        << u"子时从前一日23:00起；当晚23:00后出生的，请选次日\n"_s;
    // 12:30 in summer time is 11:30 standard time. 午 runs from 11:00 to 13:00, so the period is
    // the one the lunar rows name.
    QTest::newRow("gregorian in summer time")
        << QStringList{u"--gregorian"_s, u"1986-06-01T12:30"_s} << chart_1986 << QString();
    // Naming the zone changes nothing, as Asia/Shanghai is what a moment without --zone is
    // reckoned in.
    QTest::newRow("gregorian, zone given")
        << QStringList{u"--gregorian"_s, u"1986-06-01T12:30"_s, u"--zone"_s, u"Asia/Shanghai"_s}
        << chart_1986 << QString();
    // The clock keeps the time of 120° east. 87.62 lies 32.38 degrees west of that, at four
    // minutes a degree about 2 h 10 min, so 13:30 becomes roughly 11:20 by the sun: 午, where the
    // clock alone would give 未.
    QTest::newRow("true solar time in Urumqi")
        << QStringList{u"--gregorian"_s, u"2000-01-01T13:30"_s, u"--longitude"_s, u"87.62"_s}
        << u"农历1999年11月25日 午时\n己卯  丙子  戊午  戊午  兔\n"_s << QString();
    // Half past midnight in summer time is 23:30 on 30 June in standard time. 子 begins at 23:00
    // and belongs to the day that follows, so the day pillar is still that of 1 July.
    QTest::newRow("New York, summer time")
        << QStringList{u"--gregorian"_s, u"1988-07-01T00:30"_s, u"--zone"_s, u"America/New_York"_s}
        << u"农历1988年5月18日 子时\n戊辰  戊午  丁巳  庚子  龙\n"_s << QString();
    // 12:57 is three minutes short of 13:00, where 未 begins, so the chart comes with a note and
    // status 0.
    QTest::newRow("near a period boundary")
        << QStringList{u"--gregorian"_s, u"1985-03-10T12:57"_s}
        << u"农历1985年1月19日 午时\n乙丑  戊寅  戊申  戊午  牛\n"_s
        << u"距午时与未时交界不足5分钟，时辰可能是午时或未时\n"_s;
    // The earlier 1:30 is in summer time, 0:30 standard, and falls in 子. The later one would be
    // 1:30 standard, already 丑.
    QTest::newRow("repeated clock time")
        << QStringList{u"--gregorian"_s, u"1991-09-15T01:30"_s}
        << u"农历1991年8月8日 子时\n辛未  丁酉  戊子  壬子  羊\n"_s
        << u"Asia/Shanghai的1991年9月15日1:30出现过两次（时钟在此拨回），按较早的一次（夏令时）计算\n"_s;

    // The ends of the range, and a child of 2025 born in its leap month, both ways.
    const QString first_day = u"农历1900年1月1日 子时\n庚子  戊寅  甲辰  甲子  鼠\n"_s;
    const QString last_day = u"农历2100年12月29日 亥时\n庚申  己丑  乙亥  丁亥  猴\n"_s;
    // Day 29 of the leap month keeps 癸未, the pillar of the sixth month, late as it falls in
    // August.
    const QString leap_2025 = u"农历2025年闰6月29日 午时\n乙巳  癸未  癸亥  戊午  蛇\n"_s;
    QTest::newRow("lunar, first day")
        << QStringList{u"--lunar"_s, u"1900-1-1"_s, u"--period"_s, u"子"_s} << first_day
        << u"子时从前一日23:00起；当晚23:00后出生的，请选次日\n"_s;
    // Same chart as the row above but no note: a clock time already tells which side of midnight
    // is meant, which a bare 子 does not.
    QTest::newRow("gregorian, first day")
        << QStringList{u"--gregorian"_s, u"1900-01-31T00:30"_s} << first_day << QString();
    QTest::newRow("lunar, last day")
        << QStringList{u"--lunar"_s, u"2100-12-29"_s, u"--period"_s, u"亥"_s} << last_day
        << QString();
    QTest::newRow("gregorian, last day")
        << QStringList{u"--gregorian"_s, u"2101-01-28T22:30"_s} << last_day << QString();
    QTest::newRow("lunar, 2025 leap month")
        << QStringList{u"--lunar"_s, u"2025-6-29"_s, u"--period"_s, u"午"_s, u"--leap"_s}
        << leap_2025 << QString();
    QTest::newRow("gregorian, 2025 leap month")
        << QStringList{u"--gregorian"_s, u"2025-08-22T12:00"_s} << leap_2025 << QString();
}

// Standard error is compared before the chart and the status, so a run that was refused fails by
// showing its message.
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

// The rows hold the bare message; refused() has the whole expected ending built from it.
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
    // Well formed, but the hours end at 23, so it gets a message other than that of a malformed
    // moment.
    QTest::newRow("no such time") << gregorian(u"1986-02-03T24:00"_s) << u"没有24:00这个时间！"_s;
    QTest::newRow("malformed moment")
        << gregorian(u"1986-06-01 12:30"_s)
        << u"公历时刻“1986-06-01 12:30”的格式不对，应为 年-月-日T时:分，如 1986-06-01T12:30！"_s;
    QTest::newRow("malformed lunar date")
        << lunar(u"1986/4/24"_s, u"午"_s)
        << u"农历日期“1986/4/24”的格式不对，应为 年-月-日，如 1986-4-24！"_s;
    QTest::newRow("day beyond its month")
        << lunar(u"1920-1-30"_s, u"子"_s) << u"农历1920年1月只有29天，请重新选择日期！"_s;
    // The brackets make << append --leap to the list first. Without them it would be taken as the
    // row's next column.
    QTest::newRow("day beyond its leap half") << (lunar(u"1922-5-30"_s, u"子"_s) << u"--leap"_s)
                                              << u"农历1922年闰5月只有29天，请重新选择日期！"_s;
    QTest::newRow("leap month that is not there")
        << (lunar(u"1986-4-1"_s, u"子"_s) << u"--leap"_s) << u"农历1986年没有闰4月！"_s;
    QTest::newRow("lunar year before the table")
        << lunar(u"1899-12-30"_s, u"子"_s) << u"农历年份须在1900至2100之间！"_s;
    QTest::newRow("lunar year after the table")
        << lunar(u"2101-1-1"_s, u"子"_s) << u"农历年份须在1900至2100之间！"_s;
    // The year is within range, so the refusal is about the length of the month and not about the
    // table's end.
    QTest::newRow("lunar, the day after the last")
        << lunar(u"2100-12-30"_s, u"子"_s) << u"农历2100年12月只有29天，请重新选择日期！"_s;
    // 甲 is one of the ten stems, not one of the twelve branches that name the periods.
    QTest::newRow("unknown period")
        << lunar(u"1986-4-24"_s, u"甲"_s)
        << u"时辰“甲”不对，应为子、丑、寅、卯、辰、巳、午、未、申、酉、戌、亥中的一个字！"_s;
    QTest::newRow("period as a clock range")
        << lunar(u"1986-4-24"_s, u"午(11:00--12:59)"_s)
        << u"时辰“午(11:00--12:59)”不对，应为子、丑、寅、卯、辰、巳、午、未、申、酉、戌、亥中的一个字！"_s;
    QTest::newRow("unknown zone") << (gregorian(u"1986-06-01T12:30"_s)
                                      << u"--zone"_s << u"Asia/Atlantis"_s)
                                  << u"未知的时区：Asia/Atlantis！"_s;
    // The value begins with a dash and is still read as a value, so that western longitudes can be
    // given.
    QTest::newRow("longitude outside")
        << (gregorian(u"1986-06-01T12:30"_s) << u"--longitude"_s << u"-180.5"_s)
        << u"经度须在-180至180之间！"_s;
    QTest::newRow("longitude not a number")
        << (gregorian(u"1986-06-01T12:30"_s) << u"--longitude"_s << u"east"_s)
        << u"经度“east”不是数字，应为东经的度数，如 116.40！"_s;
    // 23:30 is already 子 of the next day, which is the first of lunar 2101. An hour earlier, at
    // 22:30, the same date is the last one charted.
    QTest::newRow("lunar 2101-01-01")
        << gregorian(u"2101-01-28T23:30"_s)
        << u"该时刻已是农历2101年1月1日，超出可测算范围（农历1900年1月1日至2100年12月29日）！"_s;
    QTest::newRow("before the table")
        << gregorian(u"1900-01-30T22:30"_s)
        << u"该时刻早于农历1900年1月1日（公历1900年1月31日），超出可测算范围！"_s;
    QTest::newRow("after the table")
        << gregorian(u"2101-02-01T12:00"_s)
        << u"该时刻晚于农历2100年12月29日（公历2101年1月28日），超出可测算范围！"_s;
    // The clock went forward over this half hour, so no moment answers to it. A repeated time is
    // charted with a note, but a skipped one is refused.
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
    // A line break would split the one line the refusal takes, or slip past the date's check.
    QTest::newRow("line break after the date")
        << lunar(u"1986-4-24\n"_s, u"午"_s) << u"--lunar 的值不能含有换行符。"_s;
    // A carriage return counts as a line break as well, also in the middle of a value.
    QTest::newRow("line break inside the zone")
        << (gregorian(u"1986-06-01T12:30"_s) << u"--zone"_s << u"Asia/\rShanghai"_s)
        << u"--zone 的值不能含有换行符。"_s;
    QTest::newRow("value missing at the end")
        << QStringList{u"--lunar"_s, u"1986-4-24"_s, u"--period"_s} << u"“--period”之后缺少值。"_s;
    // The option that follows is not swallowed as the date, so the message names --lunar and not a
    // malformed date.
    QTest::newRow("an option where the date belongs")
        << QStringList{u"--lunar"_s, u"--period"_s, u"午"_s} << u"“--lunar”之后缺少值。"_s;
    QTest::newRow("zone with a lunar date")
        << (lunar(u"1986-4-24"_s, u"午"_s) << u"--zone"_s << u"Asia/Shanghai"_s)
        << u"--zone 和 --longitude 只能与 --gregorian 一起用。"_s;
}

// Bad input: one line on standard error, nothing on standard output, status 2.
void TestChartCommand::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    // No guard is on in this folder, so no prompt comes before the refusal.
    const Ending ending = run(arguments);
    QCOMPARE(ending, console_test::refusal(err));
}

void TestChartCommand::zones_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("out");
    // 13:30 on the clock: 12:30 standard time (午) where China's summer time of 1986 was kept,
    // 13:30 (未) where it was not. The hour pillar of a 丙 day is 甲午 at 午 and 乙未 at 未.
    const QString summer = u"农历1986年4月24日 午时\n丙寅  癸巳  丙子  甲午  虎\n"_s;
    // Differs from the other chart in the period and the hour pillar alone, so a mismatch points
    // to the summer time rule.
    const QString standard = u"农历1986年4月24日 未时\n丙寅  癸巳  丙子  乙未  虎\n"_s;
    // Older names the zone database still holds; Qt's list of available ids lacks them.
    QTest::newRow("Asia/Harbin") << u"Asia/Harbin"_s << summer;
    QTest::newRow("Asia/Chongqing") << u"Asia/Chongqing"_s << summer;
    QTest::newRow("PRC") << u"PRC"_s << summer;
    QTest::newRow("Asia/Kashgar") << u"Asia/Kashgar"_s << standard;
    QTest::newRow("Hongkong") << u"Hongkong"_s << standard;
    // The sign in these names runs against common use: this is eight hours ahead of UTC, China's
    // offset without its summer time.
    QTest::newRow("Etc/GMT-8") << u"Etc/GMT-8"_s << standard;
    // The period follows the clock of the zone given. Turned into China's time, 13:30 would be
    // 21:30 and the period 亥.
    QTest::newRow("Etc/UTC") << u"Etc/UTC"_s << standard;
}

void TestChartCommand::zones() {
    QFETCH(QString, zone);
    QFETCH(QString, out);
    const Ending ending = run({u"--gregorian"_s, u"1986-06-01T13:30"_s, u"--zone"_s, zone});
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.err, QString());
    QCOMPARE(QString::fromUtf8(ending.out), out);
    QCOMPARE(ending.status, 0);
}

void TestChartCommand::full_or_closed_output_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("closed");  // else /dev/full
    // Takes the reading's text to standard output too, which has to report a failed write like the
    // chart and the help.
    const QStringList report = kLunar + QStringList{u"--text"_s, u"-"_s};
    const QStringList help{u"--help"_s};
    // Three uses by two kinds of output give six rows, each named after both.
    for (const bool closed : {false, true}) {
        const char* output = closed ? "closed" : "full";
        QTest::addRow("chart, %s", output) << kLunar << closed;
        QTest::addRow("reading to standard output, %s", output) << report << closed;
        QTest::addRow("help, %s", output) << help << closed;
    }
}

// What could not be written is an error: one line on standard error, status 1.
void TestChartCommand::full_or_closed_output() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, closed);
    const Spawned ending = spawn_varnel(work_->path(), arguments, closed);
    QCOMPARE(ending.status, 1);
    // Counted before the text is compared, so a second message shows up as a wrong number of
    // lines.
    QCOMPARE(ending.err.count(u'\n'), 1);
    if (closed) {
        QCOMPARE(ending.err, u"无法写入标准输出（标准输出已关闭）\n"_s);
    } else {
        // Qt's words for a full disk, in Chinese from its translations.
        QCOMPARE(ending.err, u"无法写入标准输出（设备中已没有剩余空间）\n"_s);
    }
}

// The prompt is expected on standard error, so standard output holds the chart and nothing else.
// Status 3 stands for a password not accepted, apart from the 2 of bad input and the 1 of a failed
// write.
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
    // The input is there to be ignored: with no guard there is neither a prompt nor a refusal.
    QTest::newRow("guard off: no question")
        << false << lunar << QByteArray("anything\n") << 0 << QString() << chart;
    QTest::newRow("right password") << true << lunar << right << 0 << u"请输入密码：\n"_s << chart;
    // Blanks around the password and a carriage return before the line end do not count against
    // it.
    QTest::newRow("right password, CR LF, blanks")
        << true << lunar << " "_ba + kPassword.toUtf8() + " \r\n"
        << 0 << u"请输入密码：\n"_s << chart;
    QTest::newRow("wrong password") << true << lunar << QByteArray("secret43\n") << 3
                                    << u"请输入密码：\n密码输入错误！\n"_s << QString();
    // The end of input without a line is a wrong password, so a script that gives none gets an
    // answer and does not hang.
    QTest::newRow("nothing on standard input")
        << true << lunar << QByteArray() << 3 << u"请输入密码：\n密码输入错误！\n"_s << QString();
    // Ten million bytes that are not UTF-8: each one a character GBK lacks.
    QTest::newRow("a long line that is not UTF-8")
        << true << lunar << QByteArray(10'000'000, '\xff') + "\n"
        << 3 << u"请输入密码：\n密码输入错误！\n"_s << QString();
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
    // Has to come before the run, and is checked, since a guard that was not set would let the
    // program chart without asking.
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
    int terminal = -1;
    const pid_t child = chart_on_a_terminal(work_->path(), &terminal);
    QVERIFY(child >= 0);
    QByteArray seen;
    // Appends to `seen` and searches all of it, as one read may end in the middle of a character.
    // Once the program has ended and closed its side, read fails and the loop stops.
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
    // The newline stands for the Enter key: the terminal hands over a line when it is complete.
    QCOMPARE(write(terminal, typed.constData(), typed.size()), ssize_t(typed.size()));
    // 虎 is the last character of the chart, so by then all of it has been collected and the wait
    // below cannot leave output unread.
    read_until(QByteArrayLiteral("虎"));
    int status = -1;
    waitpid(child, &status, 0);
    close(terminal);
    // One line is looked for and not the whole chart, because a terminal turns each line end into
    // CR LF.
    QVERIFY2(seen.contains(QByteArrayLiteral("丙寅  癸巳  丙子  甲午  虎")), seen.constData());
    // Covers all that came from the terminal, before and after the typing.
    QVERIFY2(!seen.contains(kPassword.toUtf8()), seen.constData());
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestChartCommand::echo_back_when_ended_at_the_prompt_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("typed");  // Ctrl-C on the terminal, else sent by kill
    // The first row goes through the terminal's own handling of the key, the others straight to
    // the process.
    QTest::newRow("Ctrl-C") << int(SIGINT) << true;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
}

// Ended while it waits for the password, the program leaves the terminal as it found it: the
// shell's next command is echoed again.
void TestChartCommand::echo_back_when_ended_at_the_prompt() {
    QFETCH(int, signal);
    QFETCH(bool, typed);
    QVERIFY(console_test::guard_on(work_->path(), kPassword));
    int terminal = -1;
    const pid_t child = chart_on_a_terminal(work_->path(), &terminal);
    QVERIFY(child >= 0);
    // The terminal's own side stays open here, so its settings outlive the program.
    const int own_side = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    // Opened without becoming the test's controlling terminal, so the Ctrl-C typed below is for
    // the program.
    QVERIFY(own_side >= 0);
    QByteArray seen;
    QDeadlineTimer deadline(30'000);
    while (!seen.contains(QByteArrayLiteral("请输入密码：")) && !deadline.hasExpired()) {
        char buffer[256];
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0) break;
        seen.append(buffer, got);
    }
    QVERIFY2(seen.contains(QByteArrayLiteral("请输入密码：")), seen.constData());
    // Shows that echo really is off at the prompt. Without this the last check would also pass for
    // a program that never touched the setting.
    termios during{};
    QCOMPARE(tcgetattr(own_side, &during), 0);
    QVERIFY(!(during.c_lflag & ECHO));
    // Byte 3 is Ctrl-C. The terminal makes SIGINT of it just while signal keys are enabled, so the
    // program must turn off echo without turning those off.
    if (typed)
        QCOMPARE(write(terminal, "\x03", 1), ssize_t(1));
    else
        QCOMPARE(kill(child, signal), 0);
    int status = 0;
    // The settings are read after this wait, when the program can no longer change them.
    QCOMPARE(waitpid(child, &status, 0), child);
    termios after{};
    QCOMPARE(tcgetattr(own_side, &after), 0);
    // Both sides are closed before the remaining checks, as a failed check returns at once.
    close(own_side);
    close(terminal);
    QVERIFY(after.c_lflag & ECHO);
    // It still ends by the signal, as a shell expects of Ctrl-C.
    QVERIFY(WIFSIGNALED(status));
    // A program that restored the terminal and then called exit would not pass: the end has to be
    // by the very signal that was sent.
    QCOMPARE(WTERMSIG(status), signal);
}

// Supplies main(), which runs the private slots. The class is declared in a source file, so the
// code moc generates for it is included below, after the declaration.
QTEST_MAIN(TestChartCommand)
#include "tst_chart_command.moc"
