#include "cases/csv.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "cases/library.h"
#include "core/replace_file.h"
#include "engine/calendar/vocabulary.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
const QStringList& header() {
    static const QStringList names = {
        u"名称"_s, u"历法"_s, u"农历年"_s,   u"农历月"_s,   u"农历日"_s,
        u"闰月"_s, u"时辰"_s, u"公历时刻"_s, u"时区"_s,     u"经度"_s,
        u"性别"_s, u"备注"_s, u"保存时间"_s, u"修改时间"_s,
    };
    return names;
}
const QString kLunar = u"农历"_s;
const QString kGregorian = u"公历"_s;
const QString kYes = u"是"_s;
const QString kNo = u"否"_s;

QString quoted(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    QString text = field;
    text.replace(u"\""_s, u"\"\""_s);
    return u'"' + text + u'"';
}

QStringList fields_of(const Case& c) {
    QStringList fields(header().size());
    fields[0] = c.name;
    if (const auto* picks = std::get_if<engine::LunarBirth>(&c.birth)) {
        fields[1] = kLunar;
        fields[2] = QString::number(picks->date.year);
        fields[3] = QString::number(picks->date.month);
        fields[4] = QString::number(picks->date.day);
        fields[5] = picks->date.leap ? kYes : kNo;
        fields[6] = text(picks->period);
    } else {
        const auto& moment = std::get<engine::BirthMoment>(c.birth);
        fields[1] = kGregorian;
        fields[7] = clock_text(moment);
        fields[8] = moment.zone;
        if (moment.longitude) fields[9] = QString::number(*moment.longitude, 'g', 10);
    }
    if (c.sex) fields[10] = engine::sex_text(*c.sex);
    fields[11] = c.note;
    fields[12] = c.saved_at.toUTC().toString(Qt::ISODateWithMs);
    fields[13] = c.changed_at.toUTC().toString(Qt::ISODateWithMs);
    return fields;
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

std::optional<int> number(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The case a row describes, or why it describes none, in `refusal`.
Case case_of(const QStringList& fields, QString& refusal) {
    Case c;
    c.name = fields[0];
    if (fields[1] == kLunar) {
        const auto year = number(fields[2]);
        const auto month = number(fields[3]);
        const auto day = number(fields[4]);
        if (!year || !month || !day || (fields[5] != kYes && fields[5] != kNo) ||
            !engine::branch_of_text(fields[6])) {
            refusal = u"农历日期或时辰不对"_s;
            return c;
        }
        c.birth = engine::LunarBirth{{*year, *month, *day, fields[5] == kYes},
                                     *engine::branch_of_text(fields[6])};
    } else if (fields[1] == kGregorian) {
        engine::BirthMoment moment;
        moment.zone = fields[8];
        const bool clock_read = read_clock_text(fields[7], moment);
        if (!fields[9].isEmpty()) {
            bool ok = false;
            moment.longitude = fields[9].toDouble(&ok);
            if (!ok) {
                refusal = u"经度“%1”不是数字"_s.arg(fields[9]);
                return c;
            }
        }
        if (!clock_read) {
            refusal = u"公历时刻“%1”不对"_s.arg(fields[7]);
            return c;
        }
        c.birth = moment;
    } else {
        refusal = u"历法应为“农历”或“公历”"_s;
        return c;
    }
    if (const CaseChart chart = chart_of(c.birth); !chart.ok()) {
        refusal = chart.error;
        return c;
    }
    if (!fields[10].isEmpty()) {
        c.sex = engine::sex_from_text(fields[10]);
        if (!c.sex) {
            refusal = u"性别应为“男”“女”或空"_s;
            return c;
        }
    }
    c.note = fields[11];
    // Times that do not read are taken as the time of the import.
    c.saved_at = QDateTime::fromString(fields[12], Qt::ISODateWithMs).toUTC();
    c.changed_at = QDateTime::fromString(fields[13], Qt::ISODateWithMs).toUTC();
    if (!c.changed_at.isValid()) c.changed_at = c.saved_at;
    return c;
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
    const QString not_csv = u"这个文件不是本程序导出的命例 CSV 文件，没有导入任何命例。"_s;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        outcome.error = not_csv;
        return outcome;
    }
    if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
    const auto records = records_of(text);
    if (!records || records->isEmpty() || records->first() != header()) {
        outcome.error = not_csv;
        return outcome;
    }
    // Rows are numbered as a spreadsheet shows them: the header is row 1.
    QList<Case> cases;
    QList<int> rows;
    QList<std::pair<int, QString>> refused;
    for (qsizetype i = 1; i < records->size(); ++i) {
        const QStringList& fields = records->at(i);
        const int row = int(i) + 1;
        if (fields.size() == 1 && fields.first().isEmpty()) continue;  // a blank line
        if (fields.size() != header().size()) {
            refused.append({row, u"应有%1栏，实有%2栏"_s.arg(header().size()).arg(fields.size())});
            continue;
        }
        QString refusal;
        Case c = case_of(fields, refusal);
        if (refusal.isEmpty()) refusal = name_problem(c.name);
        if (!refusal.isEmpty()) {
            refused.append({row, refusal});
            continue;
        }
        cases.append(c);
        rows.append(row);
    }
    const Library::BatchOutcome saved = library.save_all(cases);
    if (!saved.error.isEmpty()) {
        outcome.error = saved.error;
        return outcome;
    }
    for (qsizetype i = 0; i < cases.size(); ++i) {
        if (saved.refusals.at(i).isEmpty())
            ++outcome.taken;
        else
            refused.append({rows.at(i), saved.refusals.at(i)});
    }
    std::sort(refused.begin(), refused.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [row, why] : refused) outcome.refused.append(row_refusal(row, why));
    return outcome;
}

QStringList import_report(const ImportOutcome& outcome) {
    if (!outcome.ok()) return {outcome.error};
    QStringList lines{u"导入了%1个命例。"_s.arg(outcome.taken)};
    if (!outcome.refused.isEmpty())
        lines.append(u"以下%1行没有导入："_s.arg(outcome.refused.size()));
    lines.append(outcome.refused);
    return lines;
}

QString write_csv_file(const QString& path, const QList<Case>& cases) {
    // Replaced whole, as every file the program writes: a device or a pipe is written to as it
    // stands, a folder refused.
    const QString problem = core::replace_file(path, cases_csv(cases));
    return problem.isEmpty() ? QString() : u"导出失败："_s + problem;
}

QByteArray read_file(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"无法读取文件 %1（%2）"_s.arg(path, file.errorString());
        return {};
    }
    return file.readAll();
}
}  // namespace varnel::cases
