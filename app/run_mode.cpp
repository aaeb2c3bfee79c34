/*
 * Parses the arguments with a temporary CommandLine to choose the run mode, and separately fills
 * closed standard descriptors.
 */
#include "app/run_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/chart_request.h"
#include "app/command_line.h"
#include "app/report_request.h"

namespace varnel::app {
RunMode run_mode(const QStringList& arguments) {
    CommandLine command_line;
    if (command_line.answer(arguments)) return RunMode::Console;
    const QCommandLineParser& parser = command_line.parser();
    if (!asks_for_chart(parser)) return RunMode::Windows;
    return paints(parser) ? RunMode::Painting : RunMode::Console;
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
