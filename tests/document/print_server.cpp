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
#include <algorithm>
#include <csignal>
#include <iterator>

#include "tests/document/pdf_tools.h"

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
    // Their complaints go into a failure's message: in English and UTF-8 whatever the locale.
    process.setProcessEnvironment(untranslated_environment());
    process.start(program, arguments);
    const bool done = process.waitForFinished(30000);
    if (ok) *ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAll());
}

// The scheduler answers a request, whatever the answer (no default queue yet, say).
bool scheduler_answers() {
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    return cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE &&
           cupsLastError() != IPP_STATUS_ERROR_INTERNAL;
}

// Every job the server knows, finished or not, as the server says it.
struct JobState {
    int id = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QString reasons;  // job-state-reasons and the filters' last message
};

QList<JobState> job_states() {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char* const wanted[] = {"job-id", "job-state", "job-state-reasons",
                                         "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QList<JobState> jobs;
    JobState job;
    const auto keep = [&jobs, &job] {
        if (job.id != 0) jobs << job;
        job = {};
    };
    // The answer holds one group of attributes per job, a separator between them.
    for (ipp_attribute_t* a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
        const char* name = ippGetName(a);
        if (!name) {
            keep();
            continue;
        }
        const QByteArray key(name);
        if (key == "job-id") {
            job.id = ippGetInteger(a, 0);
        } else if (key == "job-state") {
            job.state = ipp_jstate_t(ippGetInteger(a, 0));
        } else if (key == "job-state-reasons" || key == "job-printer-state-message") {
            for (int i = 0; i < ippGetCount(a); ++i) {
                const QString value = QString::fromUtf8(ippGetString(a, i, nullptr));
                if (value.isEmpty() || value == u"none"_s) continue;
                if (!job.reasons.isEmpty()) job.reasons += u", "_s;
                job.reasons += value;
            }
        }
    }
    keep();
    ippDelete(answer);
    return jobs;
}

// A job that may still come out: one waiting on a queue that is not stopped, or one printing.
bool still_to_come(const JobState& job, bool queue_stopped) {
    return job.state == IPP_JSTATE_PROCESSING ||
           (job.state == IPP_JSTATE_PENDING && !queue_stopped);
}

bool queue_stopped(const QString& queue) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    ipp_attribute_t* state = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM);
    const bool stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    ippDelete(answer);
    return stopped;
}

QString state_name(ipp_jstate_t state) {
    return QString::fromUtf8(ippEnumString("job-state", state));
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
    while (!scheduler_answers()) {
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
    return add_queue_with(u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s);
}

bool PrintServer::add_queue_with(const QString& ppd) {
    return problem_.isEmpty() &&
           admin(u"lpadmin"_s,
                 {u"-p"_s, queue_, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s + queue_, u"-P"_s, ppd}) &&
           admin(u"lpadmin"_s, {u"-d"_s, queue_});
}

bool PrintServer::cancel_jobs() {
    return problem_.isEmpty() && admin(u"cancel"_s, {u"-a"_s, queue_});
}

bool PrintServer::break_filter() {
    QFile ppd(u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s);
    if (!ppd.open(QIODevice::ReadOnly)) return false;
    // The filter that makes the queue's PostScript is a program that fails at once.
    const QByteArray broken = ppd.readAll() +
                              "\n*cupsFilter2: \"application/vnd.cups-pdf "
                              "application/vnd.cups-postscript 0 /bin/false\"\n";
    const QString path = this->path(u"etc/broken.ppd"_s);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(broken) == broken.size() &&
           (out.close(), add_queue_with(path));
}

bool PrintServer::remove_queue() {
    return problem_.isEmpty() && admin(u"lpadmin"_s, {u"-x"_s, queue_});
}

bool PrintServer::refuse_jobs() { return problem_.isEmpty() && admin(u"cupsreject"_s, {queue_}); }

QList<PrintServer::Job> PrintServer::finished_jobs(int timeout_ms) {
    const QDeadlineTimer deadline(timeout_ms);
    QList<JobState> jobs = job_states();
    const auto waiting = [this, &jobs] {
        const bool stopped = queue_stopped(queue_);
        return std::any_of(jobs.cbegin(), jobs.cend(),
                           [stopped](const JobState& job) { return still_to_come(job, stopped); });
    };
    while (waiting() && !deadline.hasExpired()) {
        QThread::msleep(50);
        jobs = job_states();
    }
    // cups-pdf names its file after the job's title and number, and writes one even when a
    // filter before it failed; the server keeps each job's document as d<number>-001
    // (PreserveJobFiles). Only the jobs the server says were completed count.
    static const QRegularExpression number(u"job_(\\d+)\\.pdf$"_s);
    QMap<int, QString> printed;
    const QDir out(path(u"out"_s));
    for (const QString& name : out.entryList({u"*.pdf"_s}, QDir::Files))
        printed[number.match(name).captured(1).toInt()] = out.filePath(name);
    std::sort(jobs.begin(), jobs.end(),
              [](const JobState& a, const JobState& b) { return a.id < b.id; });
    QList<Job> finished;
    problems_.clear();
    for (const JobState& job : std::as_const(jobs)) {
        if (job.state == IPP_JSTATE_COMPLETED && printed.contains(job.id)) {
            finished << Job{path(u"spool/d%1-001"_s.arg(job.id, 5, 10, QChar(u'0'))),
                            printed[job.id]};
            continue;
        }
        problems_ << u"job %1: %2 (%3)"_s.arg(job.id).arg(state_name(job.state), job.reasons);
    }
    return finished;
}

QString PrintServer::log() const {
    // The server's errors, a line each, without the date: what a failure's message needs.
    QStringList lines = problems_;
    QFile file(path(u"log/error_log"_s));
    if (file.open(QIODevice::ReadOnly)) {
        static const QRegularExpression stamp(u"^E \\[[^]]*\\] "_s);
        QStringList errors;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (stamp.match(line).hasMatch()) errors << QString(line).remove(stamp).left(200);
        }
        lines << errors.mid(qMax(0, errors.size() - 8));
    }
    return lines.isEmpty() ? u"the print server reports no error"_s : lines.join(u'\n');
}
}  // namespace document_test
