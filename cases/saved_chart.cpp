/*
 * Turns a case into the engine's input and reduces the charts computed from it to a small reading:
 * the pillars and the start of luck, as text. That reading is kept with the program version when a
 * case is saved; later a fresh reading is compared with the kept one, and a difference becomes one
 * line of Chinese for the user. Nothing here keeps state between calls.
 */
#include "cases/saved_chart.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
// Indexed by the same place as the pillars of a reading, so the order here must follow the
// engine's.
const std::array<QString, 4> kPlaceNames = {u"年柱"_s, u"月柱"_s, u"日柱"_s, u"时柱"_s};

// {"years":3,"months":4,"days":0,"hours":2}, the keys in the order of the chart's JSON.
QString luck_start_text(const engine::LuckStart& start) {
    // change_line compares this text as a string, so another key order or spacing would make an
    // unchanged start read as a change.
    return u"{\"years\":%1,\"months\":%2,\"days\":%3,\"hours\":%4}"_s.arg(start.years)
        .arg(start.months)
        .arg(start.days)
        .arg(start.hours);
}

// "3年4个月0天2小时" for the line, from the kept text; "无" for none.
QString luck_start_words(const QString& kept) {
    if (kept.isEmpty()) return u"无"_s;
    const QJsonObject start = QJsonDocument::fromJson(kept.toUtf8()).object();
    // Text that is no JSON object, or an empty one, is shown as it stands; a single missing key
    // reads as 0.
    if (start.isEmpty()) return kept;
    return u"%1年%2个月%3天%4小时"_s.arg(start[u"years"_s].toInt())
        .arg(start[u"months"_s].toInt())
        .arg(start[u"days"_s].toInt())
        .arg(start[u"hours"_s].toInt());
}

QString pillar_words(const QString& pillar) { return pillar.isEmpty() ? u"无"_s : pillar; }
}  // namespace

QString program_version() { return QStringLiteral(VARNEL_PROGRAM_VERSION); }

engine::BirthEntry entry_of(const Case& c) {
    engine::Conventions conventions;
    // The library checked the names as it read them; a name it kept is one the engine knows.
    if (const auto rule = engine::zi_hour_of_name(c.zi_hour)) conventions.zi_hour = *rule;
    if (const auto count = engine::qiyun_of_name(c.qi_yun)) conventions.qiyun = *count;
    return {c.birth, c.sex, conventions};
}

void set_conventions(Case& c, const engine::Conventions& conventions) {
    c.zi_hour = engine::name(conventions.zi_hour);
    c.qi_yun = engine::name(conventions.qiyun);
}

ChartReading reading_of(const engine::Charts& charts) {
    ChartReading reading;
    // Charts that failed give a reading with nothing filled in, which change_line words as "无".
    if (!charts.ok()) return reading;
    const engine::SolarTermChart& chart = charts.solar_term_chart;
    for (int place = 0; place < engine::kPlaces; ++place)
        reading.pillars[std::size_t(place)] = text(chart.pillars[std::size_t(place)]);
    if (chart.luck) reading.luck_start = luck_start_text(chart.luck->start);
    return reading;
}

SavedChart chart_saved_now(const Case& c) {
    return {program_version(), reading_of(engine::charts_of(entry_of(c)))};
}

std::optional<ChartChange> change_since_saved(const Case& c, const engine::Charts& today) {
    if (!c.saved) return std::nullopt;
    const ChartReading now = reading_of(today);
    // Only the readings count: a newer program version that computes the same chart is no change.
    if (now == c.saved->reading) return std::nullopt;
    return ChartChange{c.saved->version, c.saved->reading, now};
}

std::optional<ChartChange> change_since_saved(const Case& c) {
    return change_since_saved(c, engine::charts_of(entry_of(c)));
}

QString change_line(const ChartChange& change) {
    QStringList differences;
    for (std::size_t place = 0; place < kPlaceNames.size(); ++place) {
        const QString& before = change.before.pillars[place];
        const QString& now = change.now.pillars[place];
        if (before != now)
            differences.append(u"%1为 %2，现在为 %3"_s.arg(kPlaceNames[place], pillar_words(before),
                                                           pillar_words(now)));
    }
    if (change.before.luck_start != change.now.luck_start)
        differences.append(u"起运为 %1，现在为 %2"_s.arg(luck_start_words(change.before.luck_start),
                                                         luck_start_words(change.now.luck_start)));
    // Both values go in by one arg() call, so a "%2" inside the version text would not be
    // replaced.
    return u"此命例保存时（%1）的%2"_s.arg(change.version, differences.join(u'；'));
}
}  // namespace varnel::cases
