/*
 * Turns a case into a row of variants, indexed by column, and a row back into a case. row_of fills
 * in only the columns that apply to the case, and case_of takes what is left unset as absent.
 * Reading does not stop at a part that fails: the helpers share one DecodedRow, put what they
 * could read into its case and note the complaint in its refusal. The order of the reads in
 * case_of therefore decides which complaint is reported.
 */
#include "cases/case_row.h"

#include <QMetaType>

#include "cases/tags.h"
#include "engine/calendar/vocabulary.h"
#include "engine/solar_chart/conventions.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
// Compares the stored type exactly and converts nothing: the text "7" is not an Int here, though
// QVariant could turn it into one.
bool has(const QVariant& value, QMetaType::Type type) { return value.typeId() == type; }

std::optional<int> integer(const QVariant& value) {
    if (has(value, QMetaType::Int)) return value.toInt();
    return std::nullopt;
}

QDateTime time_of(const QVariant& value) {
    return has(value, QMetaType::QDateTime) ? value.toDateTime().toUTC() : QDateTime();
}

// The first reason stays; later ones are dropped, so a caller may go on reading after a refusal.
void refuse(DecodedRow& decoded, const QString& why) {
    if (decoded.refusal.isEmpty()) decoded.refusal = why;
}

// Checks the types and the period's text, not the ranges: a month of 13 passes here and goes on to
// chart_of when the row is read with RowCheck::Chart.
void read_lunar(const CaseRow& row, DecodedRow& decoded) {
    const auto year = integer(row[Column::LunarYear]);
    const auto month = integer(row[Column::LunarMonth]);
    const auto day = integer(row[Column::LunarDay]);
    const QVariant& leap = row[Column::Leap];
    const auto period = engine::branch_of_text(row[Column::Period].toString());
    engine::LunarBirth picks;
    if (year && month && day && has(leap, QMetaType::Bool) && period)
        picks = {{*year, *month, *day, leap.toBool()}, *period};
    else
        refuse(decoded, u"农历日期或时辰不对"_s);  // the birth keeps no date: it gives no chart
    // Set after a refusal too, so that the birth still holds the lunar alternative.
    decoded.c.birth = picks;
}

void read_gregorian(const CaseRow& row, DecodedRow& decoded) {
    engine::BirthMoment moment;
    moment.zone = row[Column::Zone].toString();
    const QString clock = row[Column::Moment].toString();
    // The outcome is held back until the longitude is read: when both are wrong, the complaint
    // about the longitude is the one kept.
    const bool clock_read = read_clock_text(clock, moment);
    // Null means that no longitude was given. Any other value must be a double; even an integer
    // 120 is refused.
    if (const QVariant& longitude = row[Column::Longitude]; !longitude.isNull()) {
        if (has(longitude, QMetaType::Double))
            moment.longitude = longitude.toDouble();
        else
            refuse(decoded, u"经度“%1”不是数字"_s.arg(longitude.toString()));
    }
    if (!clock_read) refuse(decoded, u"公历时刻“%1”不对"_s.arg(clock));
    decoded.c.birth = moment;
}

// In the order of ChartReading::pillars (year, month, day, hour), since reading and writing both
// use the index here as the index there.
const std::array<Column, 4> kPillarColumns = {Column::YearPillar, Column::MonthPillar,
                                              Column::DayPillar, Column::HourPillar};

// A convention's name, or the default for a row of a file that has none.
QString convention_of(const QVariant& value, const QString& fallback, const QStringList& names,
                      const QString& heading, DecodedRow& decoded) {
    const QString name = value.toString();
    if (name.isEmpty()) return fallback;
    if (!names.contains(name)) refuse(decoded, u"%1应为“%2”"_s.arg(heading, names.join(u"”或“"_s)));
    // An unknown name is returned as it stands, along with the refusal, not replaced by the
    // default.
    return name;
}

std::optional<std::array<QString, 4>> saved_pillars(const CaseRow& row) {
    // The version column alone tells whether a chart was saved: without it, pillars in the row are
    // ignored.
    if (row[Column::SavedVersion].isNull()) return std::nullopt;
    std::array<QString, 4> pillars;
    for (std::size_t place = 0; place < kPillarColumns.size(); ++place)
        pillars[place] = row[kPillarColumns[place]].toString();
    return pillars;
}

void read_saved(const CaseRow& row, Case& c) {
    const auto pillars = saved_pillars(row);
    if (!pillars) return;
    SavedChart saved;
    saved.version = row[Column::SavedVersion].toString();
    saved.reading.pillars = *pillars;
    saved.reading.luck_start = row[Column::LuckStart].toString();
    c.saved = saved;
}

// Times that do not read are left for the library to fill in with the time of the save; the
// last change of a case without one is its save.
QDateTime changed_at(const CaseRow& row) {
    const QDateTime changed = time_of(row[Column::ChangedAt]);
    return changed.isValid() ? changed : time_of(row[Column::SavedAt]);
}

// Most cases have no tags: their text is not split.
Result<QStringList> tags_of(const CaseRow& row) {
    const QString text = row[Column::Tags].toString();
    if (text.isEmpty()) return QStringList();
    return tags_of_text(text);
}
}  // namespace

CaseRow row_of(const Case& c) {
    CaseRow row;
    // An id of 0 is left unset, and case_of reads an unset id back as 0.
    if (c.id > 0) row[Column::Id] = c.id;
    row[Column::Name] = c.name;
    if (const auto* picks = std::get_if<engine::LunarBirth>(&c.birth)) {
        // Stored as a plain int because case_of accepts a kind only when its type is exactly Int.
        row[Column::Kind] = int(BirthKind::Lunar);
        row[Column::LunarYear] = picks->date.year;
        row[Column::LunarMonth] = picks->date.month;
        row[Column::LunarDay] = picks->date.day;
        row[Column::Leap] = picks->date.leap;
        row[Column::Period] = text(picks->period);
    } else {
        const auto& moment = std::get<engine::BirthMoment>(c.birth);
        row[Column::Kind] = int(BirthKind::Gregorian);
        row[Column::Moment] = clock_text(moment);
        row[Column::Zone] = moment.zone;
        if (moment.longitude) row[Column::Longitude] = *moment.longitude;
    }
    if (c.sex) row[Column::Sex] = engine::sex_text(*c.sex);
    // A case without a note has an empty one, never a null.
    row[Column::Note] = c.note.isNull() ? u""_s : c.note;
    row[Column::SavedAt] = c.saved_at;
    row[Column::ChangedAt] = c.changed_at;
    row[Column::Tags] = tags_text(c.tags);
    row[Column::ZiHour] = c.zi_hour;
    row[Column::QiYun] = c.qi_yun;
    if (c.saved) {
        row[Column::SavedVersion] = c.saved->version;
        for (std::size_t place = 0; place < kPillarColumns.size(); ++place)
            row[kPillarColumns[place]] = c.saved->reading.pillars[place];
        if (!c.saved->reading.luck_start.isEmpty())
            row[Column::LuckStart] = c.saved->reading.luck_start;
    }
    row[Column::Revision] = c.revision;
    return row;
}

// The case comes back even when the row is refused, possibly half read, so look at the refusal
// before using it.
DecodedRow case_of(const CaseRow& row, RowCheck check) {
    DecodedRow decoded;
    Case& c = decoded.c;
    c.id = row[Column::Id].toLongLong();
    c.name = row[Column::Name].toString();
    const QVariant& kind = row[Column::Kind];
    // The type is tested before the value because toInt gives 0 for a null or for text that is no
    // number, which could pass for a kind.
    if (has(kind, QMetaType::Int) && kind.toInt() == int(BirthKind::Lunar))
        read_lunar(row, decoded);
    else if (has(kind, QMetaType::Int) && kind.toInt() == int(BirthKind::Gregorian))
        read_gregorian(row, decoded);
    else
        refuse(decoded, u"历法应为“农历”或“公历”"_s);
    // The names the engine reads, from its own table.
    using engine::QiYun;
    using engine::ZiHour;
    c.zi_hour = convention_of(row[Column::ZiHour], kDefaultZiHour,
                              {engine::name(ZiHour::NextDay), engine::name(ZiHour::SameDay)},
                              heading(Column::ZiHour), decoded);
    c.qi_yun = convention_of(row[Column::QiYun], kDefaultQiYun,
                             {engine::name(QiYun::Minutes), engine::name(QiYun::Days)},
                             heading(Column::QiYun), decoded);
    // The chart is worked out only for a row with no complaint so far. Sex and tags are read
    // later, so a birth that gives no chart is reported ahead of them.
    if (check == RowCheck::Chart && decoded.refusal.isEmpty()) {
        if (const CaseChart chart = chart_of(c.birth); !chart.ok()) refuse(decoded, chart.error);
    }
    if (const QString sex = row[Column::Sex].toString(); !sex.isEmpty()) {
        c.sex = engine::sex_from_text(sex);
        if (!c.sex) refuse(decoded, u"性别应为“男”“女”或空"_s);
    }
    c.note = row[Column::Note].toString();
    c.saved_at = time_of(row[Column::SavedAt]);
    c.changed_at = changed_at(row);
    const Result<QStringList> tags = tags_of(row);
    if (tags)
        c.tags = *tags;
    else
        refuse(decoded, tags.error().message);
    read_saved(row, c);
    c.revision = row[Column::Revision].toInt();
    return decoded;
}

ListedCase listed_of(const Case& c) {
    // The values follow the order of ListedCase's fields. Name, note and tags are all QString, so
    // swapping two of them would still compile.
    return {c.id,
            c.name,
            c.note,
            tags_text(c.tags),
            c.saved ? std::optional(c.saved->reading.pillars) : std::nullopt,
            c.changed_at,
            c.revision};
}
}  // namespace varnel::cases
