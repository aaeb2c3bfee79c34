#pragma once
#include <QString>
#include <QStringList>

namespace varnel::app {
// The command line as text. Bytes that are not UTF-8 would each read as U+FFFD, so two different
// names would become one case: such an argument is refused, and `refused` holds the line that
// says so.
struct Arguments {
    QStringList list;
    QString refused;
};
Arguments arguments_of(int argc, char** argv);
}  // namespace varnel::app
