/*
 * Forks a child with its standard output on a pipe and reads that until it closes, timing the
 * first "shown" line on the way. The child is then reaped, which also yields its peak memory. One
 * deadline, counted from before the fork, covers all the output, not just that line.
 */
#include "bench/ui/launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace varnel::bench {
namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);

// Everything the child needs is prepared before fork: after it only async-signal-safe calls.
struct Command {
    std::vector<std::string> words;
    std::vector<char*> argv;
    std::string folder;

    Command(const QString& program, const QStringList& arguments, const QString& dir)
        : folder(dir.toStdString()) {
        words.push_back(program.toStdString());
        for (const QString& a : arguments) words.push_back(a.toStdString());
        // A separate loop, as adding words could move the strings already pointed to.
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
    }
};
}  // namespace

std::optional<Launch> launch(const QString& program, const QStringList& arguments,
                             const QString& folder) {
    Command command(program, arguments, folder);
    int out[2];
    // Both ends close at exec; the copy dup2 makes stays open as the child's output.
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        // Either exit code, 126 or 127, makes the parent return nothing.
        if (chdir(command.folder.c_str()) != 0) _exit(126);
        execv(command.argv[0], command.argv.data());
        _exit(127);
    }
    // While the parent held this end, read would never report the end of output.
    close(out[1]);

    Launch seen;
    bool shown = false;
    bool in_time = true;
    char buffer[4096];
    for (;;) {
        // Recomputed on each pass: after 4 s, poll may wait 6,000 ms more.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(start + kPatience - Clock::now());
        pollfd wait_for{out[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&wait_for, 1, static_cast<int>(left.count())) <= 0) {
            in_time = false;
            break;
        }
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        seen.output.append(buffer, n);
        // Searches all output so far, as one read may end in the middle of the word.
        if (!shown && seen.output.contains("shown\n")) {
            seen.seconds_to_shown = std::chrono::duration<double>(Clock::now() - start).count();
            shown = true;
        }
    }
    close(out[0]);
    // Without the kill, wait4 would block for as long as a late child runs.
    if (!in_time) kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return std::nullopt;
    // Linux gives the high-water mark in KiB.
    seen.peak_rss_mib = usage.ru_maxrss / 1024.0;
    const bool ended_well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!shown || !in_time || !ended_well) return std::nullopt;
    return seen;
}
}  // namespace varnel::bench
