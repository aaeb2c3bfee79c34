/*
 * Runs the built program as a child process in a given folder and returns how it ended, for
 * comparison with an expected ending. The child inherits the test's environment apart from the
 * display variables and the home folder, so what a test sets with qputenv reaches it.
 */
#include "tests/app/console_run.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include "access/password_file.h"

using namespace Qt::StringLiterals;

namespace console_test {
Ending run_varnel(const QString& folder, const QStringList& arguments, const QByteArray& input) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"varnel-no-display"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"XDG_RUNTIME_DIR"_s);
    env.insert(u"HOME"_s, folder);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(VARNEL_PROGRAM), arguments);
    program.write(input);
    // Ends the child's input, so a read beyond the given bytes meets end of file instead of
    // waiting.
    program.closeWriteChannel();
    if (!program.waitForFinished(60'000)) {
        program.kill();
        program.waitForFinished();
        // The default ending, a crash with status -1, equals no normal exit.
        return {};
    }
    return {program.exitStatus(), program.exitCode(), program.readAllStandardOutput(),
            QString::fromUtf8(program.readAllStandardError())};
}

Ending refusal(const QString& line) { return {QProcess::NormalExit, 2, {}, line + u'\n'}; }

char* toString(const Ending& ending) {
    const QByteArray text =
        (ending.how == QProcess::NormalExit ? "ended" : "crashed or timed out") +
        QByteArray(", status ") + QByteArray::number(ending.status) + "\nout: " + ending.out +
        "\nerr: " + ending.err.toUtf8();
    // Qt Test releases this string with delete[], which matches qstrdup.
    return qstrdup(text.constData());
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool guard_on(const QString& folder, const QString& password) {
    QFile file(QDir(folder).filePath(varnel::access::kPasswordFileName));
    // Built with the program's own digest and line functions, so the file follows their format.
    const QByteArray line =
        varnel::access::f_stored_line(varnel::access::f_password_digest(password), "6") + "\r\n";
    return file.open(QIODevice::WriteOnly) && file.write(line) == line.size();
}
}  // namespace console_test
