#pragma once
#include <QString>
#include <QStringList>

#include "cases/error.h"

namespace varnel::cases {
// A case's tags as typed: separated by commas (, or ，), each trimmed of blanks, the empty ones
// dropped, and a tag given twice kept once in its first place. Tags are case-sensitive. A tab
// or a line break inside one is refused (Error::Kind::BadText), since a tag is shown on one line.
Result<QStringList> tags_of_text(const QString& text);
// The tags as the library, the CSV file and the list keep them: "家人,2024".
QString tags_text(const QStringList& tags);
}  // namespace varnel::cases
