/*
 * Chooses the run mode from the parsed command line, and separately fills whichever standard
 * descriptors were closed at the start.
 */
#include "app/run_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/command_line.h"

namespace varnel::app {
RunMode run_mode(const CommandLine& command_line) {
    if (command_line.answers_at_once()) return RunMode::Console;
    const Request& request = command_line.request();
    if (request.action == Action::Windows) return RunMode::Windows;
    return request.output.paints() ? RunMode::Painting : RunMode::Console;
}

void reserve_standard_streams() {
    // Ascending order matters: with 0 and 1 both closed, 0 is filled first, so the next open gets
    // 1.
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is the one just found closed.
        ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
}
}  // namespace varnel::app
