#pragma once
#include <QString>

namespace varnel::app {
// Shows the prompt on standard error and reads one line: from the terminal without echo, or
// from standard input as it comes when that is not a terminal. The line end is not kept.
QString read_password(const QString& prompt);
}  // namespace varnel::app
