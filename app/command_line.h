#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/request.h"

class QCommandLineParser;

namespace varnel::app {

// Exit statuses: the man page lists them, so a script can tell a mistake on the command line
// from a folder or file the program could not use.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitWrongPassword = 3;

// The command line, read once before any application object: what it asks decides which kind is
// made, and a request answered on the console must work where there is no display at all.
class CommandLine {
public:
    // Reads the arguments (the program's own name first), printing nothing.
    explicit CommandLine(const QStringList& arguments);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // --help, --version or a mistake: to be answered at once, with no request carried out.
    bool answers_at_once() const { return answer_.has_value(); }
    // What the arguments ask for, read and checked, when they are not answered at once.
    const Request& request() const { return request_; }

    // Prints the answer and gives the exit status. Qt's translations must be in place by then:
    // the usage's headings and the parser's own mistakes are Qt's words.
    int answer();

private:
    enum class Kind {
        Help,
        Version,
        ParserMistake,  // one of Qt's parser: its line and the hint to --help
        Mistake,        // one line
        WithUsage,      // one line and the usage
    };
    struct Answer {
        Kind kind;
        QString line;
    };
    std::optional<Answer> read(const QStringList& arguments);

    std::unique_ptr<QCommandLineParser> parser_;
    QStringList arguments_;
    Request request_;
    std::optional<Answer> answer_;
};

// One line of text on standard output, as UTF-8, and bytes as they are. False when standard
// output did not take them (a full disk, a closed stream): the reason is then on standard error
// in one line, and the program ends with kExitFailure.
bool print_line(const QString& line);
bool print_bytes(QByteArrayView bytes);
// One line on standard error.
void print_error(const QString& line);

}  // namespace varnel::app
