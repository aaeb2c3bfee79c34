#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "cases/case.h"
#include "cases/error.h"

namespace varnel::cases {
class Library;

// Cases as CSV: UTF-8, a header row, one case a row, fields quoted where they hold a comma, a
// quote or a line end (a note may run over several lines), and an apostrophe before a cell a
// spreadsheet would run as a formula (see csv_records.h), taken off again on import.
QByteArray cases_csv(const QList<Case>& cases);

// What an import does with a row whose name the library has already.
enum class TakenNames {
    Refuse,  // a refused row, "请换一个名称"
    Skip,    // left out and counted
};

struct ImportOutcome {
    std::optional<Error> error;  // why nothing was taken (not a CSV file of cases, the library)
    int taken = 0;               // cases saved
    bool skipping = false;       // rows of names the library has were skipped, not refused
    int skipped = 0;             // how many
    QStringList refused;         // "第3行：……", one a refused row
    bool cancelled = false;      // stopped when asked, every row taken back

    bool ok() const { return !error; }
};
// Told how much of the file an import has read, of how much; false stops it, taking back every
// row it saved.
using ImportProgress = std::function<bool(qint64 read, qint64 total)>;

// Saves every row of the CSV text that makes a case, in one transaction, reading it as it comes
// so that memory stays small whatever its size; a file that is not CSV with the header row, or
// that holds a row longer than the limit, gives nothing at all. `name` names the file in the
// messages.
ImportOutcome import_csv(Library& library, QIODevice& device, const QString& name,
                         TakenNames taken = TakenNames::Refuse,
                         const ImportProgress& progress = {});
ImportOutcome import_csv(Library& library, const QByteArray& bytes,
                         TakenNames taken = TakenNames::Refuse);
// The same from the file at `path`, which must be a regular file: a device, a pipe or a folder
// is refused before anything is read.
ImportOutcome import_csv_file(Library& library, const QString& path,
                              TakenNames taken = TakenNames::Refuse,
                              const ImportProgress& progress = {});
// How many rows of the file at `path` make a case whose name the library has, so that the
// window can ask before it skips them.
Result<int> taken_names(Library& library, const QString& path);
// "导入了3个命例。" (with the skipped ones when they were skipped), then a line for each refused
// row.
QStringList import_report(const ImportOutcome& outcome);

// The file at `path`, replaced only once the new one is whole, and made its owner's alone; the
// reason when it cannot be.
std::optional<Error> write_csv_file(const QString& path, const QList<Case>& cases);
}  // namespace varnel::cases
