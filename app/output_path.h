#pragma once
#include <QString>

namespace varnel::app {
// "-" is standard output, as for most commands; /dev/stdout names it too, and replacing or
// reopening that name would miss a pipe or truncate a file the shell opened for appending.
inline bool is_standard_output(const QString& path) {
    return path == QLatin1String("-") || path == QLatin1String("/dev/stdout");
}
}  // namespace varnel::app
