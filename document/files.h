#pragma once
#include <QByteArray>
#include <QString>

#include "document/reading.h"

namespace varnel::document {
// Each writes through a temporary file that replaces `path` only once it is whole, so a failure
// leaves any earlier file as it was and no partial one; a device or a pipe at `path` is written
// to as it stands, and a folder is refused (see core::replace_file). The answer is empty on
// success, the reason in the user's words otherwise.

// The paper document as a PDF on A4, its face embedded.
QString write_pdf(const Reading& reading, const QString& path);

// The screen's text in UTF-8, one paragraph a line: without its line breaks it is the text the
// window shows.
QString write_text(const analysis::ReportPieces& report, const QString& path);
QByteArray text_file_bytes(const analysis::ReportPieces& report);

enum class FileKind { Pdf, Text };
// The kind a path's suffix names (.pdf, .txt, in any case), else `chosen`.
FileKind file_kind(const QString& path, FileKind chosen);
// write_pdf or write_text by kind.
QString write_file(const Reading& reading, const QString& path, FileKind kind);

// The bytes either writes, for a place that is no file (standard output); `problem`, naming
// `path`, when they could not be made.
struct FileBytes {
    QByteArray bytes;
    QString problem;
};
FileBytes file_bytes(const Reading& reading, FileKind kind, const QString& path);

// A name to offer for a file of `word` and the birth it is of, the lunar date and period
// without blanks: "八字_1986年4月24日午时.pdf"; `word` alone without a birth.
QString proposed_name(const QString& word, const QString& birth, FileKind kind);
// A name to offer for the reading's file, from its birth data: "八字_1986年4月24日午时.pdf".
QString proposed_file_name(const Reading& reading, FileKind kind);
}  // namespace varnel::document
