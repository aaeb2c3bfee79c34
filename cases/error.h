#pragma once
#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace varnel::cases {
// What went wrong, and the one line the user reads about it. The kind decides what a caller
// does (the exit status of the command line, whether a window offers to go on); the sentence is
// only shown.
struct Error {
    enum class Kind {
        NameRefused,   // the text cannot be a case's name
        NameTaken,     // another case has that name
        NoSuchCase,    // no case of that name, or the case went while it was changed
        Unreadable,    // the library file is damaged, not a library, or lacks its tables
        Newer,         // the library file was written by a later program
        Foreign,       // the file at the library's name is another program's database
        BackupFailed,  // a backup could not be written, or a file to restore is not a sound one
        Stale,         // the case was changed by another window, program or desk since it was read
        ReadOnly,      // the folder or the file cannot be written
        DiskFull,      // no room left to write
        Busy,          // another program held the library too long
        Unreachable,   // the library's server cannot be reached, or the connection was lost
        LoginRefused,  // the server wants a password it was not given, or refused the one it was
        NoDriver,      // Qt's SQLite driver is not installed
        WriteFailed,   // the library refused a write for another reason
        BadFile,       // a file to import is not a CSV file of cases, or not one to read
        FileFailed,    // a file to read or write (an import, an export) could not be
        BadText,       // a name or note holds what no text should (see text_problem)
        Cancelled,     // stopped when the person asked, leaving everything as it was
    };
    Kind kind;
    QString message;
};

// The line of an outcome that may have failed; empty when it did not.
inline QString message_of(const std::optional<Error>& error) {
    return error ? error->message : QString();
}

// A value that was read, or why it could not be: a failed read is never an empty answer. Used as
// std::expected is: test it, then take the value (`*found`, `found->name`) or the error.
template <typename T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : value_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(value_); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(value_); }
    T& value() { return std::get<T>(value_); }
    const T& operator*() const { return value(); }
    T& operator*() { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    // Only for a result that is not ok().
    const Error& error() const { return std::get<Error>(value_); }
    // The error, or nothing for a result that is ok().
    std::optional<Error> failure() const {
        if (const auto* error = std::get_if<Error>(&value_)) return *error;
        return std::nullopt;
    }

private:
    std::variant<T, Error> value_;
};
}  // namespace varnel::cases
