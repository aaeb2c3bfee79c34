// The real program started as a user would start it: what --help and --version print, that a
// mistake on the command line ends with the usage and status 2 before any window system is
// touched, and which folder the windows then use for the password file and the about picture.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/golden.h"

using namespace Qt::StringLiterals;

namespace {
// A platform that does not exist: a program that tries to open a window with it aborts, so a run
// under it that ends normally never touched a window system.
const QString kNoDisplay = u"varnel-no-display"_s;
const QString kVersion = QStringLiteral(VARNEL_PROJECT_VERSION);

struct Ending {
    QProcess::ExitStatus how = QProcess::CrashExit;
    int status = -1;
    QString out, err;
};

// Collects the files opened in some folders, through inotify: the program reads its password
// file once at start, so an open tells which file it chose.
class OpenWatch {
public:
    explicit OpenWatch(const QStringList& folders) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const QString& folder : folders)
            folders_.insert(inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN),
                            folder);
    }
    ~OpenWatch() { close(fd_); }

    // Waits until `name` was opened in any of the folders (or 30 s went by); gives every folder it
    // was opened in so far.
    QStringList wait_for(const QString& name) {
        QDeadlineTimer deadline(30'000);
        while (!opened_.contains(name) && !deadline.hasExpired()) {
            pollfd ready{fd_, POLLIN, 0};
            if (poll(&ready, 1, 100) > 0) take_events();
        }
        take_events();
        return opened_.values(name);
    }

private:
    void take_events() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    opened_.insert(QFile::decodeName(event->name), folders_.value(event->wd));
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

    int fd_;
    QMap<int, QString> folders_;
    QMultiMap<QString, QString> opened_;
};
}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void help();
    void help_in_columns();
    void help_as_written_data();
    void help_as_written();
    void version();
    void refused_data();
    void refused();
    void no_display_data();
    void no_display();
    void password_file_folder_data();
    void password_file_folder();
    void user_data_picture_data();
    void user_data_picture();
    void qt_window_options();

private:
    QProcessEnvironment environment(const QString& platform) const;
    Ending run_to_end(const QStringList& arguments) const;
    // Starts the windows offscreen in `work`; the caller ends them with stop().
    void start(QProcess& program, const QStringList& arguments) const;
    static void stop(QProcess& program);
    static QString cwd_of(const QProcess& program);

    std::unique_ptr<QTemporaryDir> scratch_;
    QString work_, xdg_;
};

void TestCommandLine::init() {
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
    // Canonical: the program's working folder is compared with these as the kernel reports it.
    const QString root = QFileInfo(scratch_->path()).canonicalFilePath();
    work_ = root + u"/work"_s;
    xdg_ = root + u"/xdg"_s;
    QVERIFY(QDir().mkpath(work_));
}

QProcessEnvironment TestCommandLine::environment(const QString& platform) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, platform);
    // Nothing of the tester's own home is read or written.
    env.insert(u"HOME"_s, scratch_->path());
    env.insert(u"XDG_DATA_HOME"_s, xdg_);
    return env;
}

Ending TestCommandLine::run_to_end(const QStringList& arguments) const {
    QProcess program;
    program.setProcessEnvironment(environment(kNoDisplay));
    program.setWorkingDirectory(work_);
    program.start(QStringLiteral(VARNEL_PROGRAM), arguments);
    Ending ending;
    if (!program.waitForFinished(30'000)) {
        program.kill();
        program.waitForFinished();
        return ending;
    }
    ending.how = program.exitStatus();
    ending.status = program.exitCode();
    ending.out = QString::fromUtf8(program.readAllStandardOutput());
    ending.err = QString::fromUtf8(program.readAllStandardError());
    return ending;
}

void TestCommandLine::start(QProcess& program, const QStringList& arguments) const {
    program.setProcessEnvironment(environment(u"offscreen"_s));
    program.setWorkingDirectory(work_);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(VARNEL_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());
}

void TestCommandLine::stop(QProcess& program) {
    program.kill();
    program.waitForFinished();
}

QString TestCommandLine::cwd_of(const QProcess& program) {
    return QFileInfo(u"/proc/%1/cwd"_s.arg(program.processId())).symLinkTarget();
}

void TestCommandLine::help() {
    for (const QString& option : {u"--help"_s, u"-h"_s}) {
        const Ending ending = run_to_end({option});
        QCOMPARE(ending.how, QProcess::NormalExit);
        QCOMPARE(ending.status, 0);
        QVERIFY2(ending.err.isEmpty(), qPrintable(ending.err));
        QVERIFY(ending.out.startsWith(u"用法："_s));
        QVERIFY(ending.out.contains(u"Tovanel命理软件 "_s + kVersion));
        for (const QString& listed : {u"--help"_s, u"--version"_s, u"--data-dir <DIR>"_s,
                                      u"--user-data"_s, xdg_ + u"/varnel"_s})
            QVERIFY2(ending.out.contains(listed), qPrintable(listed));
    }
}

// Each option's words begin in the one column on a terminal, where a Chinese character takes the
// room of two Latin letters.
void TestCommandLine::help_in_columns() {
    const Ending ending = run_to_end({u"--help"_s});
    const auto columns = [](QStringView text) {
        qsizetype width = 0;
        for (const char32_t c : text.toUcs4()) width += c >= 0x1100 ? 2 : 1;
        return width;
    };
    const QRegularExpression option(u"^(  -\\S.*?\\S)( {2,})\\S"_s);
    QSet<qsizetype> starts;
    QStringList lines;
    for (const QString& line : ending.out.split(u'\n')) {
        const QRegularExpressionMatch match = option.match(line);
        if (!match.hasMatch()) continue;
        starts.insert(columns(match.captured(1)) + match.capturedLength(2));
        lines << line;
    }
    QVERIFY(lines.size() > 10);
    QVERIFY2(starts.size() == 1, qPrintable(lines.join(u'\n')));
}

// The whole usage, against the copy in tests/data/texts.golden. The data folder is a usual one,
// as its length sets where the usage breaks its lines; the program's path and the version
// stand there as marks, as they differ from build to build.
void TestCommandLine::help_as_written_data() {
    init();
    xdg_ = u"/home/user/.local/share"_s;
    const Ending ending = run_to_end({u"--help"_s});
    QString usage = ending.out;
    usage.replace(QStringLiteral(VARNEL_PROGRAM), u"varnel"_s).replace(kVersion, u"{version}"_s);
    golden::add_rows(u"texts.golden"_s, u"command/"_s, {{u"command/help"_s, usage}});
}

void TestCommandLine::help_as_written() { golden::check_row(); }

void TestCommandLine::version() {
    for (const QString& option : {u"--version"_s, u"-v"_s}) {
        const Ending ending = run_to_end({option});
        QCOMPARE(ending.how, QProcess::NormalExit);
        QCOMPARE(ending.status, 0);
        QCOMPARE(ending.out, u"Tovanel命理软件 (varnel) %1\n"_s.arg(kVersion));
        QVERIFY2(ending.err.isEmpty(), qPrintable(ending.err));
    }
}

void TestCommandLine::refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");  // standard error, or its first line when the usage follows
    QTest::addColumn<bool>("usage");    // the usage follows it
    // An unknown option is one line and where to look: the usage would bury it.
    const QString hint = u"\n用 --help 查看全部选项。"_s;
    QTest::newRow("unknown option")
        << QStringList{u"--bogus"_s} << 2 << u"未知选项“bogus”。"_s + hint << false;
    QTest::newRow("unknown short option")
        << QStringList{u"-x"_s} << 2 << u"未知选项“x”。"_s + hint << false;
    QTest::newRow("unknown after a good one") << QStringList{u"--user-data"_s, u"--bogus"_s} << 2
                                              << u"未知选项“bogus”。"_s + hint << false;
    QTest::newRow("unknown, with a line break")
        << QStringList{u"--bo\ngus"_s} << 2 << u"未知选项“bo\\ngus”。"_s + hint << false;
    QTest::newRow("a value for a switch")
        << QStringList{u"--leap=1"_s} << 2 << u"“--leap”之后的异常值。"_s + hint << false;
    QTest::newRow("stray argument")
        << QStringList{u"data1.txt"_s} << 2 << u"多余的参数“data1.txt”。"_s << true;
    QTest::newRow("both folders") << QStringList{u"--data-dir"_s, u"."_s, u"--user-data"_s} << 2
                                  << u"--data-dir 和 --user-data 只能用其中一个。"_s << false;
    // A value forgotten is one line: the usage would bury it.
    QTest::newRow("folder missing")
        << QStringList{u"--data-dir"_s} << 2 << u"“--data-dir”之后缺少值。"_s << false;
    QTest::newRow("an option where the folder belongs")
        << QStringList{u"--data-dir"_s, u"--user-data"_s} << 2 << u"“--data-dir”之后缺少值。"_s
        << false;
    QTest::newRow("one dash, value missing")
        << QStringList{u"-data-dir"_s} << 2 << u"“-data-dir”之后缺少值。"_s << false;
    QTest::newRow("a line break in the folder") << QStringList{u"--data-dir"_s, u"work\n"_s} << 2
                                                << u"--data-dir 的值不能含有换行符。"_s << false;
    QTest::newRow("no such folder") << QStringList{u"--data-dir"_s, u"nowhere"_s} << 1
                                    << u"数据文件夹“nowhere”不存在。"_s << false;
    QTest::newRow("a file as the folder") << QStringList{u"--data-dir"_s, u"plain-file"_s} << 1
                                          << u"数据文件夹“plain-file”不存在。"_s << false;
}

void TestCommandLine::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, line);
    QFETCH(bool, usage);
    QFile plain(work_ + u"/plain-file"_s);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const Ending ending = run_to_end(arguments);
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.status, status);
    QVERIFY2(ending.out.isEmpty(), qPrintable(ending.out));
    if (usage) {
        QCOMPARE(ending.err.section(u'\n', 0, 0), line);
        QVERIFY(ending.err.contains(u"\n用法："_s));
    } else {
        QCOMPARE(ending.err, line + u'\n');
    }
    QVERIFY(!QFileInfo::exists(work_ + u"/data1.txt"_s));
    QVERIFY(!QFileInfo::exists(xdg_));
}

void TestCommandLine::no_display_data() {
    QTest::addColumn<QString>("platform");  // empty: the environment names none
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no display at all") << QString() << QStringList();
    QTest::newRow("a display that is not there") << u"xcb"_s << QStringList();
    QTest::newRow("a platform named on the command line")
        << QString() << QStringList{u"-platform"_s, kNoDisplay};
}

// Started for its windows where none can open, it says so in one line of its own.
void TestCommandLine::no_display() {
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QProcess program;
    QProcessEnvironment env = environment(platform);
    if (platform.isEmpty()) env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"DISPLAY"_s, u":97"_s);  // no X server of that number
    if (platform.isEmpty()) env.remove(u"DISPLAY"_s);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(work_);
    program.start(QStringLiteral(VARNEL_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30'000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             u"无法打开窗口：没有可用的图形显示（不开窗口的用法见 varnel --help）。\n"_s);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

void TestCommandLine::password_file_folder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");  // under the scratch folder
    QTest::newRow("none: the current folder") << QStringList{} << u"work"_s;
    QTest::newRow("data-dir") << QStringList{u"--data-dir"_s, u"../chosen"_s} << u"chosen"_s;
    QTest::newRow("data-dir, absolute") << QStringList{u"--data-dir=@/chosen"_s} << u"chosen"_s;
    QTest::newRow("user-data") << QStringList{u"--user-data"_s} << u"xdg/varnel"_s;
}

// Every candidate folder holds a password file; the program opens the one in the folder it
// was told, and stays in the folder it was started in.
void TestCommandLine::password_file_folder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    const QString root = QFileInfo(work_).path();
    const QStringList candidates{work_, root + u"/chosen"_s, xdg_ + u"/varnel"_s};
    for (const QString& candidate : candidates) {
        QVERIFY(QDir().mkpath(candidate));
        QFile file(candidate + u"/data1.txt"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("12345578\r\n");
    }
    arguments.replaceInStrings(u"@"_s, root);
    OpenWatch watch(candidates);
    QProcess program;
    start(program, arguments);
    const QStringList opened_in = watch.wait_for(u"data1.txt"_s);
    const QString ran_in = cwd_of(program);
    stop(program);
    QCOMPARE(opened_in, QStringList{root + u'/' + folder});
    QCOMPARE(ran_in, work_);
}

void TestCommandLine::user_data_picture_data() {
    QTest::addColumn<bool>("folder_exists");
    QTest::addColumn<QByteArray>("picture");  // the user's own; empty: none
    QTest::newRow("new folder") << false << QByteArray();
    QTest::newRow("folder without a picture") << true << QByteArray();
    QTest::newRow("the user's own picture") << true << QByteArray("not even a bitmap");
}

// The per-user folder is made when missing and gets the default picture unless one is there.
void TestCommandLine::user_data_picture() {
    QFETCH(bool, folder_exists);
    QFETCH(QByteArray, picture);
    const QString folder = xdg_ + u"/varnel"_s;
    const QString path = folder + u"/tubiao.bmp"_s;
    if (folder_exists) QVERIFY(QDir().mkpath(folder));
    if (!picture.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(picture);
    }
    // The password file is read once the folder is ready, picture and all.
    if (folder_exists) {
        QFile file(folder + u"/data1.txt"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    OpenWatch watch({folder_exists ? folder : xdg_});
    QProcess program;
    start(program, {u"--user-data"_s});
    if (folder_exists)
        QCOMPARE(watch.wait_for(u"data1.txt"_s), QStringList{folder});
    else
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 30'000);
    stop(program);
    QFile placed(path);
    QVERIFY(placed.open(QIODevice::ReadOnly));
    if (!picture.isEmpty()) {
        QCOMPARE(placed.readAll(), picture);
        return;
    }
    QVERIFY(placed.permissions() & QFileDevice::WriteOwner);
    QImage image;
    QVERIFY(image.load(&placed, "BMP"));
    QCOMPARE(image.size(), QSize(112, 112));
    QCOMPARE(QFileInfo(folder + u"/data1.txt"_s).size(), 0);  // read, never written
}

// Qt's own options still reach the window system: the platform named on the command line wins
// over the one in the environment, which could open no window.
void TestCommandLine::qt_window_options() {
    QProcess program;
    program.setProcessEnvironment(environment(kNoDisplay));
    program.setWorkingDirectory(work_);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(VARNEL_PROGRAM),
                  {u"-platform"_s, u"offscreen"_s, u"-reverse"_s, u"--user-data"_s});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(xdg_ + u"/varnel/tubiao.bmp"_s), 30'000);
    QTest::qWait(500);
    QCOMPARE(program.state(), QProcess::Running);
    stop(program);
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
