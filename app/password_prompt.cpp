#include "app/password_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace varnel::app {
namespace {
std::string read_line() {
    std::string line;
    for (int c; (c = std::fgetc(stdin)) != EOF && c != '\n';) line.push_back(char(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}
}  // namespace

QString read_password(const QString& prompt) {
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    // Only once echo is off, so nothing typed in answer to the prompt can show.
    std::fputs(prompt.toUtf8().constData(), stderr);
    std::fflush(stderr);
    const std::string line = read_line();
    if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The prompt's line ends here: from a terminal the Enter pressed was not echoed, and from a
    // pipe nothing is; a note or the refusal that follows must stand on a line of its own.
    std::fputc('\n', stderr);
    return QString::fromUtf8(line);
}
}  // namespace varnel::app
