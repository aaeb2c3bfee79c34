#include "app/password_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

namespace varnel::app {
namespace {
// The signals that end the program at the prompt: Ctrl-C, Ctrl-\, kill, a closed terminal.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// A signal handler can reach nothing but what lies here: the terminal's settings from before
// the prompt, while echo is off.
termios terminal_before_prompt{};

// Gives the terminal its echo back, then lets the signal end the program as it would have
// (the handler is reset to the default on entry).
void restore_echo_and_end(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &terminal_before_prompt);
    ::raise(signal);
}

// While it lives, an ending signal first restores the terminal; afterwards the signals are
// handled as before.
class EchoRestorer {
public:
    explicit EchoRestorer(const termios& saved) {
        terminal_before_prompt = saved;
        struct sigaction action {};
        action.sa_handler = restore_echo_and_end;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kCount; ++i) {
            ::sigaction(kEndingSignals[i], nullptr, &before_[i]);
            // A signal ignored (SIGHUP under nohup) stays ignored: it ends nothing.
            if (before_[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &action, nullptr);
        }
    }
    ~EchoRestorer() {
        for (int i = 0; i < kCount; ++i) ::sigaction(kEndingSignals[i], &before_[i], nullptr);
    }
    EchoRestorer(const EchoRestorer&) = delete;
    EchoRestorer& operator=(const EchoRestorer&) = delete;

private:
    static constexpr int kCount = int(std::size(kEndingSignals));
    struct sigaction before_[kCount] {};
};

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
    std::string line;
    {
        std::optional<EchoRestorer> restorer;
        if (terminal) {
            restorer.emplace(saved);
            termios quiet = saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
        // Only once echo is off, so nothing typed in answer to the prompt can show.
        std::fputs(prompt.toUtf8().constData(), stderr);
        std::fflush(stderr);
        line = read_line();
        if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
    // The prompt's line ends here: from a terminal the Enter pressed was not echoed, and from a
    // pipe nothing is; a note or the refusal that follows must stand on a line of its own.
    std::fputc('\n', stderr);
    return QString::fromUtf8(line);
}
}  // namespace varnel::app
