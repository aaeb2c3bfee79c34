#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

// CSV as RFC 4180 has it, UTF-8, read as it comes so that a file of any size is read in a
// little memory, and written so that a spreadsheet never runs a cell.
namespace varnel::cases::csv {
// A record (a row) longer than this many characters is no row of cases: the reading stops
// there instead of holding it, whatever the file (a device of endless zeros, say) gives.
inline constexpr qsizetype kRecordLimit = 1 << 20;

// A spreadsheet runs a cell that begins with = + - @ a tab or a carriage return as a formula
// (=HYPERLINK(…) in a note would be a link the program never wrote). Such a cell, and one that
// begins with an apostrophe, is written with an apostrophe before it, which the spreadsheet
// shows as text; reading takes that one apostrophe off again, so every text comes back as it
// was.
QString guarded(const QString& text);
QString unguarded(const QString& cell);

// The record as one line of the file: each cell guarded, quoted where it holds a comma, a quote
// or a line end, and CRLF at the end.
QString record_line(const QStringList& cells);

class RecordReader {
public:
    enum class Status {
        Record,      // `cells` holds the next record
        End,         // the file is read
        NotCsv,      // not UTF-8, or a quote left open or inside a bare cell
        TooLong,     // the record goes past kRecordLimit
        ReadFailed,  // the device failed: errorString() says why
    };
    explicit RecordReader(QIODevice& device) : device_(device) {}

    Status next(QStringList& cells);
    // The number of the record last read, 1 for the first (the header).
    int record_number() const { return count_; }

private:
    bool fill();

    QIODevice& device_;
    QByteArray cut_;  // the bytes of a character a read cut in two
    QString text_;
    qsizetype at_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool after_cr_ = false;
    Status failure_ = Status::End;
    int count_ = 0;
};
}  // namespace varnel::cases::csv
