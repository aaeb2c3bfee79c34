#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "cases/case.h"
#include "cases/error.h"

namespace varnel::cases {
class Library;

// Cases as CSV: UTF-8, a header row, one case a row, fields quoted where they hold a comma, a
// quote or a line end (a note may run over several lines).
QByteArray cases_csv(const QList<Case>& cases);

struct ImportOutcome {
    std::optional<Error> error;  // why nothing was taken (not a CSV file of cases, the library)
    int taken = 0;               // cases saved
    QStringList refused;         // "第3行：……", one a refused row

    bool ok() const { return !error; }
};
// Saves every row of `bytes` that makes a case, in one transaction; a file that is not CSV with
// the header row gives nothing at all.
ImportOutcome import_csv(Library& library, const QByteArray& bytes);
// "导入了3个命例。", then a line for each refused row.
QStringList import_report(const ImportOutcome& outcome);

// The file at `path`, replaced only once the new one is whole; the reason when it cannot be.
std::optional<Error> write_csv_file(const QString& path, const QList<Case>& cases);
// The bytes of the file at `path`, or why they cannot be read.
Result<QByteArray> read_file(const QString& path);
}  // namespace varnel::cases
