#include "tests/document/print_server.h"

#include <cups/cups.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

using namespace Qt::StringLiterals;

namespace document_test {
namespace {
bool write(const QString& path, const QString& text,
           QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QFile file(path);
    return file.open(mode) && file.write(text.toUtf8()) >= 0;
}

// A test that was killed or crashed never got to remove its queue's settings from /etc/cups;
// the next server takes away those whose process is gone, and leaves a live one's alone.
void remove_stale_queue_settings() {
    static const QRegularExpression owner(u"^cups-pdf-varnel_test_(\\d+)\\.conf$"_s);
    const QDir settings(u"/etc/cups"_s);
    for (const QString& name :
         settings.entryList({u"cups-pdf-varnel_test_*.conf"_s}, QDir::Files)) {
        const QRegularExpressionMatch match = owner.match(name);
        if (match.hasMatch() && !QFileInfo::exists(u"/proc/"_s + match.captured(1)))
            QFile::remove(settings.filePath(name));
    }
}

QString output_of(const QString& program, const QStringList& arguments, bool* ok = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool done = process.waitForFinished(30000);
    if (ok) *ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAll());
}
}  // namespace

PrintServer::PrintServer() : queue_(u"varnel_test_%1"_s.arg(QCoreApplication::applicationPid())) {
    if (geteuid() != 0) {
        problem_ = u"the cups-pdf queue needs root"_s;
        return;
    }
    if (!dir_.isValid()) {
        problem_ = u"no temporary folder"_s;
        return;
    }
    // The filters run as lp: they must reach the spool through the folder.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    for (const QString& sub : {u"etc"_s, u"etc/ppd"_s, u"spool"_s, u"tmp"_s, u"cache"_s, u"state"_s,
                               u"log"_s, u"out"_s, u"pdf-spool"_s})
        QDir(dir_.path()).mkpath(sub);
    for (const QString& open : {u"tmp"_s, u"out"_s, u"pdf-spool"_s})
        QFile::setPermissions(path(open), QFileDevice::Permissions(0x7777));

    const QString files =
        u"ServerRoot %1\nRequestRoot %2\nTempDir %3\nCacheDir %4\n"
        "StateDir %5\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
        "ErrorLog %6\nAccessLog %7\nPageLog %8\nPrintcap %9\n"_s.arg(
            path(u"etc"_s), path(u"spool"_s), path(u"tmp"_s), path(u"cache"_s), path(u"state"_s),
            path(u"log/error_log"_s), path(u"log/access_log"_s), path(u"log/page_log"_s),
            path(u"printcap"_s)) +
        u"User lp\nGroup lp\nSystemGroup root\n"_s;
    const QString server =
        u"Listen %1\nLogLevel info\nBrowsing Off\nWebInterface No\n"
        "DefaultAuthType None\nPreserveJobFiles Yes\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    AuthType None\n"
        "    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n"_s.arg(path(u"cups.sock"_s));
    // cups-pdf takes the settings named after the device URI's path from /etc/cups only.
    remove_stale_queue_settings();
    const QString settings = u"/etc/cups/cups-pdf-%1.conf"_s.arg(queue_);
    const QString pdf = u"Out %1\nAnonDirName %1\nSpool %2\nLog %3\n"_s.arg(
        path(u"out"_s), path(u"pdf-spool"_s), path(u"log"_s));
    if (!write(path(u"cups-files.conf"_s), files) || !write(path(u"cupsd.conf"_s), server)) {
        problem_ = u"cannot write the server's settings"_s;
        return;
    }
    // A file already there is somebody else's: it is neither overwritten nor removed.
    if (!write(settings, pdf, QIODevice::WriteOnly | QIODevice::NewOnly)) {
        problem_ = u"cannot create "_s + settings;
        return;
    }
    queue_settings_ = settings;

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // A test that is killed takes its server with it.
    cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    cupsd_.start(u"/usr/sbin/cupsd"_s,
                 {u"-f"_s, u"-c"_s, path(u"cupsd.conf"_s), u"-s"_s, path(u"cups-files.conf"_s)});
    if (!cupsd_.waitForStarted()) {
        problem_ = u"cupsd does not start: "_s + cupsd_.errorString();
        return;
    }
    qputenv("CUPS_SERVER", path(u"cups.sock"_s).toLocal8Bit());
    cupsSetServer(nullptr);  // libcups reads CUPS_SERVER again on its next call
    const QDeadlineTimer deadline(20000);
    while (!output_of(u"lpstat"_s, {u"-r"_s}).contains(u"scheduler is running"_s)) {
        if (deadline.hasExpired() || cupsd_.state() != QProcess::Running) {
            problem_ = u"cupsd is not answering: "_s + QString::fromLocal8Bit(cupsd_.readAll());
            return;
        }
        QThread::msleep(50);
    }
}

PrintServer::~PrintServer() {
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) cupsd_.kill();
        cupsd_.waitForFinished();
    }
    if (!queue_settings_.isEmpty()) QFile::remove(queue_settings_);
}

bool PrintServer::admin(const QString& program, const QStringList& arguments) {
    bool ok = false;
    const QString out = output_of(program, arguments, &ok);
    if (!ok)
        qWarning("%s %s: %s", qPrintable(program), qPrintable(arguments.join(u' ')),
                 qPrintable(out));
    return ok;
}

bool PrintServer::add_queue() {
    return problem_.isEmpty() &&
           admin(u"lpadmin"_s, {u"-p"_s, queue_, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s + queue_,
                                u"-P"_s, u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s}) &&
           admin(u"lpadmin"_s, {u"-d"_s, queue_});
}

bool PrintServer::remove_queue() {
    return problem_.isEmpty() && admin(u"lpadmin"_s, {u"-x"_s, queue_});
}

bool PrintServer::refuse_jobs() { return problem_.isEmpty() && admin(u"cupsreject"_s, {queue_}); }

QList<PrintServer::Job> PrintServer::finished_jobs(int timeout_ms) {
    const QDeadlineTimer deadline(timeout_ms);
    // lpstat -o lists the jobs not yet completed.
    while (!output_of(u"lpstat"_s, {u"-o"_s}).trimmed().isEmpty() && !deadline.hasExpired())
        QThread::msleep(100);
    // cups-pdf names its file after the job's title and number; the server keeps each job's
    // document as d<number>-001 (PreserveJobFiles).
    static const QRegularExpression number(u"job_(\\d+)\\.pdf$"_s);
    QMap<int, Job> jobs;
    const QDir out(path(u"out"_s));
    for (const QString& name : out.entryList({u"*.pdf"_s}, QDir::Files)) {
        const int id = number.match(name).captured(1).toInt();
        jobs[id] = {path(u"spool/d%1-001"_s.arg(id, 5, 10, QChar(u'0'))), out.filePath(name)};
    }
    return jobs.values();
}

QString PrintServer::log() const {
    QFile file(path(u"log/error_log"_s));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(4000))
                                          : QString();
}
}  // namespace document_test
