#pragma once
#include <QString>

#include "document/reading.h"

namespace varnel::document {
// Each writes through a temporary file that replaces `path` only once it is whole, so a failure
// leaves any earlier file as it was and no partial one. The answer is empty on success, the
// reason in the user's words otherwise.

// The paper document as a PDF on A4, its face embedded.
QString write_pdf(const Reading& reading, const QString& path);

// The screen's text in UTF-8, one paragraph a line: without its line breaks it is the text the
// window shows.
QString write_text(const analysis::ReportPieces& report, const QString& path);
QByteArray text_file_bytes(const analysis::ReportPieces& report);
}  // namespace varnel::document
