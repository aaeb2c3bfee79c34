#pragma once
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::app {

// Exit statuses: the man page lists them, so a script can tell a mistake on the command line
// from a folder or file the program could not use.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitWrongPassword = 3;

// Every option the program takes, read before any window system is touched: a request answered
// on the console must work where there is no display at all.
class CommandLine {
public:
    CommandLine();

    // Reads the arguments (the program's own name first). Answers --help and --version, and
    // reports a mistake with the usage, on the console; then gives the exit status. Gives
    // nothing when the program is to go on.
    std::optional<int> read(const QStringList& arguments);

    const QCommandLineParser& parser() const { return parser_; }

    // Prints one line and the usage to standard error; gives kExitUsage.
    int usage_error(const QString& line) const;

private:
    QCommandLineParser parser_;
};

// One line of text on standard output or standard error, as UTF-8.
void print_line(const QString& line);
void print_error(const QString& line);

}  // namespace varnel::app
