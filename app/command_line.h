#pragma once
#include <QByteArrayView>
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

    // What the arguments (the program's own name first) ask to be answered at once, printing
    // nothing: --help, --version or a mistake. Nothing when the program is to go on.
    struct Answer {
        QString out;         // for standard output
        QString error;       // one line for standard error
        bool usage = false;  // the usage follows the line
        int status = kExitOk;
    };
    std::optional<Answer> answer(const QStringList& arguments);

    // Reads the arguments and prints what answer() gives; then gives the exit status. Gives
    // nothing when the program is to go on.
    std::optional<int> read(const QStringList& arguments);

    const QCommandLineParser& parser() const { return parser_; }

    // Prints one line and the usage to standard error; gives kExitUsage.
    int usage_error(const QString& line) const;

private:
    QCommandLineParser parser_;
};

// One line of text on standard output, as UTF-8, and bytes as they are. False when standard
// output did not take them (a full disk, a closed stream): the reason is then on standard error
// in one line, and the program ends with kExitFailure.
bool print_line(const QString& line);
bool print_bytes(QByteArrayView bytes);
// One line on standard error.
void print_error(const QString& line);

}  // namespace varnel::app
