#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace document_test {
// A CUPS server of the test's own, with its configuration, spool, log and socket in a temporary
// folder, and one cups-pdf queue that writes what it prints into that folder. The server listens
// only on its socket; CUPS_SERVER points this process (and the programs it starts) there.
// cups-pdf reads its settings from /etc/cups and runs as root, so without root there is no
// server: problem() says so and the test skips.
class PrintServer {
public:
    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Empty while the server runs; otherwise why it does not.
    QString problem() const { return problem_; }
    QString queue() const { return queue_; }

    // The queue, made the default; it accepts jobs.
    bool add_queue();
    bool remove_queue();
    // The queue stays but turns jobs away.
    bool refuse_jobs();
    // The queue takes jobs, but the filter that prepares them for cups-pdf fails.
    bool break_filter();
    // Cancels every job not finished, so that none comes out later.
    bool cancel_jobs();

    // A job done: the document the program handed to the server, kept in the server's spool,
    // and the PDF the queue wrote from it.
    struct Job {
        QString handed_over;
        QString printed;
    };
    // Waits while a job is printing or waiting on a queue that is not stopped, and returns the
    // jobs the server completed, in the order they came. A job stopped, aborted or cancelled
    // ends the wait at once and is no finished job; log() names it.
    QList<Job> finished_jobs(int timeout_ms = 60000);
    // What went wrong, for a failure's message: each job the last finished_jobs() found not
    // completed, with its state and the server's reasons, then the server's last error lines.
    QString log() const;

private:
    bool add_queue_with(const QString& ppd);
    bool admin(const QString& program, const QStringList& arguments);
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QString queue_;
    QString queue_settings_;  // /etc/cups/cups-pdf-<queue>.conf, once this server made it
    QProcess cupsd_;
    QString problem_;
    QStringList problems_;
};
}  // namespace document_test
