#pragma once
#include <QString>

namespace varnel::app {
// Shows the prompt on standard error and reads one line: from the terminal without echo, or
// from standard input as it comes when that is not a terminal; then ends the prompt's line. The
// line end read is not kept. Ended by Ctrl-C or a signal meanwhile, the program gives the
// terminal its echo back first.
QString read_password(const QString& prompt);
}  // namespace varnel::app
