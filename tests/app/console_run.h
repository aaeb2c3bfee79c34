#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The real program on the console, as a script or an ssh session starts it.
namespace console_test {
struct Ending {
    QProcess::ExitStatus how = QProcess::CrashExit;  // also when it did not end in time
    int status = -1;
    QByteArray out;
    QString err;

    friend bool operator==(const Ending&, const Ending&) = default;
};

// How a refused command ends: `line` alone on standard error, nothing on standard output, status
// 2. QCOMPARE(ending, refusal(line)) checks all four at once.
Ending refusal(const QString& line);

// For QCOMPARE's message when two endings differ.
char* toString(const Ending& ending);

// Runs the program in `folder` (also its home) with `input` on standard input and nothing of a
// window system, as over ssh: no display, no runtime folder (which Qt would remark on while the
// PDF writer starts), and a platform that does not exist, so a run that tried to open a window
// would abort. Standard error must then hold only the program's own lines.
Ending run_varnel(const QString& folder, const QStringList& arguments,
                  const QByteArray& input = {});

// Puts a password file with the guard on into `folder`; false when it could not.
bool guard_on(const QString& folder, const QString& password);

// The bytes of the file at `path`; empty where there is none to read.
QByteArray file_bytes(const QString& path);
}  // namespace console_test
