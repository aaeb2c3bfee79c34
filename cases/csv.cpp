#include "cases/csv.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "cases/case_row.h"
#include "cases/library.h"
#include "cases/logging.h"
#include "core/replace_file.h"
#include "engine/calendar/vocabulary.h"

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

QString quoted(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    QString text = field;
    text.replace(u"\""_s, u"\"\""_s);
    return u'"' + text + u'"';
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
// when the header is not that of a file of cases (a heading unknown, twice, or missing).
std::optional<QList<qsizetype>> places_of(const QStringList& names) {
    QList<qsizetype> places(kColumnCount, -1);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto known = std::find_if(file_columns().begin(), file_columns().end(),
                                        [&](Column c) { return heading(c) == names[i]; });
        if (known == file_columns().end() || places[qsizetype(*known)] >= 0) return std::nullopt;
        places[qsizetype(*known)] = i;
    }
    for (const Column column : file_columns()) {
        if (places[qsizetype(column)] < 0) return std::nullopt;
    }
    return places;
}

// Records of RFC 4180 text: nothing when a quote is left open or stands inside a bare field.
std::optional<QList<QStringList>> records_of(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool in_quotes = false;
    bool was_quoted = false;
    const auto end_field = [&] {
        record.append(field);
        field.clear();
        was_quoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (in_quotes) {
            if (c != u'"') {
                field.append(c);
            } else if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                field.append(c);
                ++i;
            } else {
                in_quotes = false;
            }
        } else if (c == u'"') {
            if (!field.isEmpty() || was_quoted) return std::nullopt;
            in_quotes = was_quoted = true;
        } else if (c == u',') {
            end_field();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
            end_field();
            records.append(record);
            record.clear();
        } else {
            if (was_quoted) return std::nullopt;
            field.append(c);
        }
    }
    if (in_quotes) return std::nullopt;
    if (!field.isEmpty() || was_quoted || !record.isEmpty()) {
        end_field();
        records.append(record);
    }
    return records;
}

// The case the fields of a row describe, or why they describe none, in `refusal`.
Case case_of(const QStringList& fields, const QList<qsizetype>& places, QString& refusal) {
    CaseRow row;
    for (const Column column : file_columns())
        row[column] = value_of(column, fields.at(places[qsizetype(column)]));
    DecodedRow decoded = cases::case_of(row, RowCheck::Chart);
    refusal = decoded.refusal;
    return decoded.c;
}

QString row_refusal(int row, const QString& why) { return u"第%1行：%2"_s.arg(row).arg(why); }
}  // namespace

QByteArray cases_csv(const QList<Case>& cases) {
    QString text;
    const auto add = [&text](const QStringList& fields) {
        QStringList quoted_fields;
        for (const QString& field : fields) quoted_fields.append(quoted(field));
        text += quoted_fields.join(u',') + u"\r\n"_s;
    };
    add(header());
    for (const Case& c : cases) add(fields_of(c));
    return text.toUtf8();
}

ImportOutcome import_csv(Library& library, const QByteArray& bytes) {
    ImportOutcome outcome;
    const Error not_csv{Error::Kind::BadFile,
                        u"这个文件不是本程序导出的命例 CSV 文件，没有导入任何命例。"_s};
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        outcome.error = not_csv;
        return outcome;
    }
    if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
    const auto records = records_of(text);
    const auto places = records && !records->isEmpty() ? places_of(records->first()) : std::nullopt;
    if (!places) {
        outcome.error = not_csv;
        return outcome;
    }
    const qsizetype width = records->first().size();
    Library::Batch batch(library);
    // Rows are numbered as a spreadsheet shows them: the header is row 1.
    for (qsizetype i = 1; i < records->size(); ++i) {
        const QStringList& fields = records->at(i);
        const int row = int(i) + 1;
        if (fields.size() == 1 && fields.first().isEmpty()) continue;  // a blank line
        if (fields.size() != width) {
            outcome.refused.append(
                row_refusal(row, u"应有%1栏，实有%2栏"_s.arg(width).arg(fields.size())));
            continue;
        }
        QString refusal;
        Case c = case_of(fields, *places, refusal);
        if (refusal.isEmpty()) refusal = message_of(name_problem(c.name));
        if (refusal.isEmpty()) {
            if (const auto error = batch.add(c)) {
                if (batch.failure()) break;
                refusal = error->message;
            }
        }
        if (refusal.isEmpty())
            ++outcome.taken;
        else
            outcome.refused.append(row_refusal(row, refusal));
    }
    if (const auto failure = batch.commit()) {
        outcome = {};
        outcome.error = failure;
    }
    return outcome;
}

QStringList import_report(const ImportOutcome& outcome) {
    if (!outcome.ok()) return {outcome.error->message};
    QStringList lines{u"导入了%1个命例。"_s.arg(outcome.taken)};
    if (!outcome.refused.isEmpty())
        lines.append(u"以下%1行没有导入："_s.arg(outcome.refused.size()));
    lines.append(outcome.refused);
    return lines;
}

std::optional<Error> write_csv_file(const QString& path, const QList<Case>& cases) {
    // Replaced whole, as every file the program writes: a device or a pipe is written to as it
    // stands, a folder refused.
    const QString problem = core::replace_file(path, cases_csv(cases));
    if (problem.isEmpty()) return std::nullopt;
    qCWarning(logging).noquote() << "export refused:" << path << "--" << problem;
    return Error{Error::Kind::FileFailed, u"导出失败："_s + problem};
}

Result<QByteArray> read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(logging).noquote()
            << "import file refused:" << path << "--" << file.errorString();
        return Error{Error::Kind::FileFailed,
                     u"无法读取文件 %1（%2）"_s.arg(path, file.errorString())};
    }
    return file.readAll();
}
}  // namespace varnel::cases
