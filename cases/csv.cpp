#include "cases/csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <optional>

#include "cases/case_row.h"
#include "cases/csv_records.h"
#include "cases/library.h"
#include "cases/logging.h"
#include "core/replace_file.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
const QString kLunar = u"农历"_s;
const QString kGregorian = u"公历"_s;
const QString kYes = u"是"_s;
const QString kNo = u"否"_s;

// The columns of the file, in its order: those of the column table that a file holds.
const QList<Column>& file_columns() {
    static const QList<Column> list = [] {
        QList<Column> in_file;
        for (const ColumnInfo& column : columns()) {
            if (column.in_file) in_file.append(column.column);
        }
        return in_file;
    }();
    return list;
}

QStringList header() {
    QStringList names;
    for (const Column column : file_columns()) names.append(heading(column));
    return names;
}

// A value of the row as the file spells it; empty for a null.
QString cell_of(Column column, const QVariant& value) {
    if (value.isNull()) return {};
    switch (info(column).type) {
        case ValueType::BirthKind:
            return value.toInt() == int(BirthKind::Gregorian) ? kGregorian : kLunar;
        case ValueType::Flag:
            return value.toBool() ? kYes : kNo;
        case ValueType::Real:
            return QString::number(value.toDouble(), 'g', 10);
        case ValueType::Time:
            return value.toDateTime().toUTC().toString(Qt::ISODateWithMs);
        default:
            return value.toString();
    }
}

// A cell of the file as its column's value: a null when empty, the cell's own text when it does
// not read as the column's type, so the refusal can quote it.
QVariant value_of(Column column, const QString& cell) {
    if (cell.isEmpty()) return {};
    bool ok = false;
    switch (info(column).type) {
        case ValueType::BirthKind:
            if (cell == kLunar) return int(BirthKind::Lunar);
            if (cell == kGregorian) return int(BirthKind::Gregorian);
            return cell;
        case ValueType::Flag:
            if (cell == kYes) return true;
            if (cell == kNo) return false;
            return cell;
        case ValueType::Integer: {
            const int number = cell.toInt(&ok);
            return ok ? QVariant(number) : QVariant(cell);
        }
        case ValueType::Real: {
            const double number = cell.toDouble(&ok);
            return ok ? QVariant(number) : QVariant(cell);
        }
        case ValueType::Time: {
            // A time that does not read is taken as the time of the import.
            const QDateTime time = QDateTime::fromString(cell, Qt::ISODateWithMs);
            return time.isValid() ? QVariant(time.toUTC()) : QVariant();
        }
        default:
            return cell;
    }
}

QStringList fields_of(const Case& c) {
    const CaseRow row = row_of(c);
    QStringList fields;
    for (const Column column : file_columns()) fields.append(cell_of(column, row[column]));
    return fields;
}

// Where each column of the file is, read from its header row by the columns' headings; nothing
// when the header is not that of a file of cases (a heading unknown, twice, or missing). A column
// an earlier program did not write may be missing: its place is -1.
std::optional<QList<qsizetype>> places_of(const QStringList& names) {
    QList<qsizetype> places(kColumnCount, -1);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto known = std::find_if(file_columns().begin(), file_columns().end(),
                                        [&](Column c) { return heading(c) == names[i]; });
        if (known == file_columns().end() || places[qsizetype(*known)] >= 0) return std::nullopt;
        places[qsizetype(*known)] = i;
    }
    for (const Column column : file_columns()) {
        if (places[qsizetype(column)] < 0 && !info(column).may_be_missing) return std::nullopt;
    }
    return places;
}

// The case the cells of a row describe, or why they describe none, in `refusal`.
Case case_of(const QStringList& cells, const QList<qsizetype>& places, QString& refusal) {
    CaseRow row;
    for (const Column column : file_columns()) {
        // A column the file lacks (one of an earlier program) stays null: its default.
        if (const qsizetype place = places[qsizetype(column)]; place >= 0)
            row[column] = value_of(column, csv::unguarded(cells.at(place)));
    }
    DecodedRow decoded = cases::case_of(row, RowCheck::Chart);
    refusal = decoded.refusal;
    return decoded.c;
}

QString row_refusal(int row, const QString& why) { return u"第%1行：%2"_s.arg(row).arg(why); }

Error unreadable_file(const QString& path, const QString& why) {
    return {Error::Kind::FileFailed, u"无法读取文件 %1（%2）"_s.arg(path, why)};
}

Error not_csv() {
    return {Error::Kind::BadFile, u"这个文件不是本程序导出的命例 CSV 文件，没有导入任何命例。"_s};
}

// The rows of a file of cases, one at a time, as a case or the reason it is none.
class CaseRows {
public:
    CaseRows(QIODevice& device, const QString& name)
        : reader_(device), name_(name), file_(device) {}

    // Reads the header; the error when the file is not one of cases.
    std::optional<Error> start() {
        QStringList names;
        if (const auto status = reader_.next(names); status != csv::RecordReader::Status::Record)
            return status == csv::RecordReader::Status::End ? not_csv() : failure(status);
        places_ = places_of(names);
        if (!places_) return not_csv();
        width_ = names.size();
        return std::nullopt;
    }

    // The next row that is not blank: false at the end of the file or at a fault, which
    // failure() then gives.
    bool next(Case& c, QString& refusal) {
        QStringList cells;
        while (true) {
            status_ = reader_.next(cells);
            if (status_ != csv::RecordReader::Status::Record) return false;
            if (cells.size() != 1 || !cells.first().isEmpty()) break;  // a blank line
        }
        refusal.clear();
        if (cells.size() != width_) {
            refusal = u"应有%1栏，实有%2栏"_s.arg(width_).arg(cells.size());
            return true;
        }
        c = case_of(cells, *places_, refusal);
        if (refusal.isEmpty()) refusal = message_of(name_problem(c.name));
        if (refusal.isEmpty()) refusal = message_of(note_problem(c.note));
        return true;
    }
    // Rows are numbered as a spreadsheet shows them: the header is row 1.
    int row() const { return reader_.record_number(); }
    std::optional<Error> failure() const { return failure(status_); }

private:
    std::optional<Error> failure(csv::RecordReader::Status status) const {
        using Status = csv::RecordReader::Status;
        switch (status) {
            case Status::Record:
            case Status::End:
                return std::nullopt;
            case Status::NotCsv:
                return not_csv();
            case Status::TooLong:
                return Error{
                    Error::Kind::BadFile,
                    u"文件 %1 的第%2行太长（超过%3个字符），没有导入任何命例。"_s.arg(name_)
                        .arg(reader_.record_number())
                        .arg(csv::kRecordLimit)};
            case Status::ReadFailed:
                return unreadable_file(name_, file_.errorString());
        }
        return not_csv();
    }

    csv::RecordReader reader_;
    QString name_;
    QIODevice& file_;
    std::optional<QList<qsizetype>> places_;
    qsizetype width_ = 0;
    csv::RecordReader::Status status_ = csv::RecordReader::Status::End;
};

// Opens a file to import: a regular file only, so that a device or a pipe that never ends (or
// a folder) is refused before anything is read.
std::optional<Error> open_regular(const QString& path, QFile& file) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const QString why = qt_error_string(errno);
        qCWarning(logging).noquote() << "import file refused:" << path << "--" << why;
        return unreadable_file(path, why);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        qCWarning(logging).noquote() << "import file refused, not a regular file:" << path;
        return Error{Error::Kind::BadFile, u"%1 不是普通文件，没有导入任何命例。"_s.arg(path)};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable_file(path, file.errorString());
    }
    return std::nullopt;
}
}  // namespace

QByteArray cases_csv(const QList<Case>& cases) {
    QString text = csv::record_line(header());
    for (const Case& c : cases) text += csv::record_line(fields_of(c));
    return text.toUtf8();
}

ImportOutcome import_csv(Library& library, QIODevice& device, const QString& name, TakenNames taken,
                         const ImportProgress& progress) {
    // Often enough for a progress bar, rarely enough to cost nothing.
    constexpr int kRowsBetweenProgress = 256;
    ImportOutcome outcome;
    outcome.skipping = taken == TakenNames::Skip;
    CaseRows rows(device, name);
    if ((outcome.error = rows.start())) return outcome;
    Library::Batch batch(library);
    Case c;
    QString refusal;
    int read = 0;
    while (!batch.failure() && rows.next(c, refusal)) {
        if (progress && ++read % kRowsBetweenProgress == 0 &&
            !progress(device.pos(), device.size())) {
            // The batch, left uncommitted, takes back what it saved.
            outcome = {};
            outcome.cancelled = true;
            return outcome;
        }
        if (refusal.isEmpty()) {
            if (const auto error = batch.add(c)) {
                if (batch.failure()) break;
                if (error->kind == Error::Kind::NameTaken && outcome.skipping) {
                    ++outcome.skipped;
                    continue;
                }
                refusal = error->message;
            }
        }
        if (refusal.isEmpty())
            ++outcome.taken;
        else
            outcome.refused.append(row_refusal(rows.row(), refusal));
    }
    // A file that breaks off, or a library that fails, takes back every row: nothing or all.
    std::optional<Error> failure = rows.failure();
    if (!failure) failure = batch.commit();
    if (failure) {
        outcome = {};
        outcome.error = failure;
    }
    return outcome;
}

ImportOutcome import_csv(Library& library, const QByteArray& bytes, TakenNames taken) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return import_csv(library, buffer, QString(), taken);
}

ImportOutcome import_csv_file(Library& library, const QString& path, TakenNames taken,
                              const ImportProgress& progress) {
    QFile file;
    if (auto error = open_regular(path, file)) {
        ImportOutcome outcome;
        outcome.error = error;
        return outcome;
    }
    return import_csv(library, file, path, taken, progress);
}

Result<int> taken_names(Library& library, const QString& path) {
    QFile file;
    if (auto error = open_regular(path, file)) return *error;
    CaseRows rows(file, path);
    if (auto error = rows.start()) return *error;
    int count = 0;
    Case c;
    QString refusal;
    while (rows.next(c, refusal)) {
        if (!refusal.isEmpty()) continue;
        const auto found = library.find(c.name);
        if (found)
            ++count;
        else if (found.error().kind != Error::Kind::NoSuchCase)
            return found.error();
    }
    if (auto error = rows.failure()) return *error;
    return count;
}

QStringList import_report(const ImportOutcome& outcome) {
    if (!outcome.ok()) return {outcome.error->message};
    QStringList lines{outcome.skipping ? u"导入了%1个命例，跳过了%2个名称已在命例库中的命例。"_s
                                             .arg(outcome.taken)
                                             .arg(outcome.skipped)
                                       : u"导入了%1个命例。"_s.arg(outcome.taken)};
    if (!outcome.refused.isEmpty())
        lines.append(u"以下%1行没有导入："_s.arg(outcome.refused.size()));
    lines.append(outcome.refused);
    return lines;
}

std::optional<Error> write_csv_file(const QString& path, const QList<Case>& cases) {
    // Replaced whole, as every file the program writes: a device or a pipe is written to as it
    // stands, a folder refused. The file holds every birth of the library: its owner's alone.
    const QString problem =
        core::replace_file(path, cases_csv(cases), core::disk(), core::NewFile::Private);
    if (problem.isEmpty()) return std::nullopt;
    qCWarning(logging).noquote() << "export refused:" << path << "--" << problem;
    return Error{Error::Kind::FileFailed, u"导出失败："_s + problem};
}
}  // namespace varnel::cases
