/*
 * Turns a finished chart request into the JSON object printed on the console. chart_json asks the
 * engine for one reading of the chart by the solar terms, builds the object from the charts, then
 * adds what depends on the reading, on the luck pillars, on a year in question and on a saved
 * case. The helpers before it turn engine types into JSON values and lean on the engine's
 * overloads of text() for the words. An optional part that does not apply is left out as a key,
 * not written as null. Nothing is kept between calls.
 */
#include "app/chart_json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "engine/charted_moment.h"
#include "engine/lunar_chart/chart.h"
#include "engine/lunar_chart/nayin.h"
#include "engine/solar_chart/reading.h"
#include "engine/solar_chart/ten_gods.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
// For a QStringList the compiler prefers this overload to the template below, since it is not a
// template; the strings go in as they are and need no text() of their own.
QJsonArray texts(const QStringList& list) { return QJsonArray::fromStringList(list); }

// One text a place, or one array a place of a list at each.
template <typename T, typename Text>
QJsonArray each(const std::array<T, engine::kPlaces>& places, Text text) {
    // The array keeps the length and order of the places, so a reader can pair nayin, ten_gods and
    // hidden_stems by index. A place with an empty list still gets its own empty array, which
    // keeps the later places from shifting.
    QJsonArray array;
    for (const T& place : places) array.append(text(place));
    return array;
}

// text() is looked up by the type of the item when the template is used, so a new item type needs
// a text() overload in its own namespace.
template <typename T>
QJsonArray texts(const QList<T>& list) {
    QJsonArray array;
    for (const T& item : list) array.append(text(item));
    return array;
}

QJsonObject jie(const engine::SolarTerm& term) {
    return {{u"name"_s, term.name()}, {u"at"_s, engine::minute_iso_text(term.at)}};
}

// Walks two lists side by side: reading.luck_years[k] holds the years of luck.pillars[k]. The
// reading must therefore come from the same chart as the luck, with a list for each pillar,
// because the index is not checked.
QJsonObject luck(const engine::Luck& luck, const engine::ChartReading& reading) {
    QJsonArray pillars;
    for (std::size_t k = 0; k < luck.pillars.size(); ++k) {
        const engine::LuckPillar& pillar = luck.pillars[k];
        QJsonArray years;
        for (const engine::FlowYear& year : reading.luck_years[k])
            years.append(QJsonObject{{u"year"_s, year.year},
                                     {u"pillar"_s, text(year.pillar)},
                                     {u"age"_s, year.age},
                                     {u"xiao_yun"_s, text(year.xiao_yun)}});
        pillars.append(QJsonObject{{u"pillar"_s, text(pillar.pillar)},
                                   {u"start_year"_s, pillar.start_year},
                                   {u"start_age"_s, pillar.start_age},
                                   {u"years"_s, years}});
    }
    // In these entries "pillar" is the xiao yun of the year, while in the years of a luck pillar
    // above "pillar" is the year's own and the other stands under "xiao_yun".
    QJsonArray before;
    for (const engine::FlowYear& year : reading.xiao_yun_years)
        before.append(QJsonObject{
            {u"year"_s, year.year}, {u"age"_s, year.age}, {u"pillar"_s, text(year.xiao_yun)}});
    // "start" is a length of time split into years, months, days and hours; "start_moment" is a
    // point in time, to the minute.
    return {
        {u"xiao_yun"_s, before},
        {u"forward"_s, luck.forward},
        {u"start"_s, QJsonObject{{u"years"_s, luck.start.years},
                                 {u"months"_s, luck.start.months},
                                 {u"days"_s, luck.start.days},
                                 {u"hours"_s, luck.start.hours}}},
        {u"start_moment"_s, engine::minute_iso_text(luck.start_moment)},
        {u"pillars"_s, pillars},
    };
}

// The chart on the other side of each edge close by, with the sentence that says which edge.
QJsonArray alternatives(const QList<engine::Alternative>& found) {
    // With no edge close by this stays an empty array, so the key "alternatives" is present in
    // either case.
    QJsonArray list;
    for (const engine::Alternative& alternative : found) {
        QJsonArray pillars;
        for (const engine::Pillar pillar : alternative.pillars) pillars.append(text(pillar));
        list.append(QJsonObject{{u"reason"_s, engine::reason_text(alternative.reason)},
                                {u"note"_s, alternative.note},
                                {u"pillars"_s, pillars}});
    }
    return list;
}

// The moment charted: the clock reading entered and its zone, China standard time, and true
// solar time where a longitude was given; a lunar pick only the middle of its period.
QJsonObject birth(const engine::ChartedMoment& moment) {
    QJsonObject object{{u"china"_s, engine::minute_iso_text(moment.china)}};
    if (!moment.entered) return object;
    object.insert(u"clock"_s, engine::minute_iso_text(engine::clock_reading(*moment.entered)));
    object.insert(u"zone"_s, moment.entered->zone);
    if (moment.solar) object.insert(u"solar_time"_s, engine::minute_iso_text(*moment.solar));
    return object;
}

// A place without a ten god is given the text of the day master, so the array has a word at each
// place and no gaps.
QString god_text(const std::optional<engine::TenGod>& god) {
    return god ? text(*god) : engine::day_master_text();
}

// Serves both the relations of the chart itself and those of a year in question, so the two have
// the same form. Places are written by key(), not by text().
QJsonArray relations(const QList<engine::Relation>& list) {
    QJsonArray array;
    for (const engine::Relation& relation : list) {
        QJsonArray places;
        for (const engine::RelationPlace place : relation.places) places.append(key(place));
        QJsonObject object{{u"kind"_s, text(relation.kind)},
                           {u"places"_s, places},
                           {u"characters"_s, relation.characters}};
        // Only a relation that carries an element has this key; a reader must test for it.
        if (relation.element) object.insert(u"element"_s, text(*relation.element));
        array.append(object);
    }
    return array;
}

// What a reading adds to the chart by the solar terms.
void add_reading(QJsonObject& chart, const engine::ChartReading& reading) {
    const auto pillar_text = [](engine::Pillar pillar) { return text(pillar); };
    chart.insert(u"stages"_s, each(reading.stages, [](engine::Stage s) { return text(s); }));
    chart.insert(u"tai_yuan"_s, pillar_text(reading.tai_yuan));
    chart.insert(u"tai_xi"_s, pillar_text(reading.tai_xi));
    chart.insert(u"ming_gong"_s, pillar_text(reading.ming_gong));
    chart.insert(u"shen_gong"_s, pillar_text(reading.shen_gong));
    QJsonObject seasons;
    // Each element is a key of its own. QJsonObject sorts its keys, so the order of this loop does
    // not show in the output.
    for (const engine::Element element : engine::generating_elements())
        seasons.insert(text(element), text(reading.season(element)));
    chart.insert(u"seasons"_s, seasons);
    chart.insert(u"shen_sha"_s,
                 each(reading.shen_sha, [](const QList<engine::ShenSha>& s) { return texts(s); }));
    chart.insert(u"relations"_s, relations(reading.relations));
}

QJsonObject year(const engine::YearReading& year, const engine::SolarTermChart& chart) {
    QJsonArray months;
    for (const engine::FlowMonthReading& month : year.months)
        months.append(QJsonObject{{u"jie"_s, month.month.jie.name()},
                                  {u"at"_s, engine::minute_iso_text(month.month.jie.at)},
                                  {u"pillar"_s, text(month.month.pillar)},
                                  {u"ten_god"_s, text(month.ten_god)}});
    QJsonObject object{{u"year"_s, year.year},
                       {u"pillar"_s, text(year.pillar)},
                       {u"ten_god"_s, text(year.ten_god)},
                       {u"nayin"_s, engine::nayin_name(year.pillar)},
                       {u"months"_s, months},
                       {u"relations"_s, relations(year.relations)}};
    // year.luck is an index into the luck pillars of the same chart: 2 names the third. Both tests
    // are needed, as either the chart may have no luck or the year no index, and then the key is
    // left out.
    if (chart.luck && year.luck)
        object.insert(u"luck_pillar"_s, text(chart.luck->pillars[std::size_t(*year.luck)].pillar));
    return object;
}
}  // namespace

// Expects a request that is ok(): the charts are read here without a test, and the callers turn a
// failed one away first.
QJsonObject chart_json(const ChartRequest& request, std::optional<int> year_in_question) {
    const engine::Charts& charts = request.charts;
    const engine::LunarDate& date = charts.record.birth.date;
    const engine::Chart& chart = charts.record.chart;
    const engine::SolarTermChart& solar = charts.solar_term_chart;
    // One reading serves the stages, the luck years and the year in question, so these parts
    // cannot disagree.
    const engine::ChartReading reading = engine::reading_of(solar, year_in_question);

    QJsonObject elements;
    for (const engine::Element element : engine::generating_elements())
        elements.insert(text(element), solar.elements[element]);
    // text() is overloaded, so its bare name cannot be handed to each(); the lambda picks the
    // overload for a pillar.
    const auto pillar_text = [](engine::Pillar pillar) { return text(pillar); };
    // Two sets of four pillars go in: "chart" from the lunar record, as the main window shows it,
    // and "solar_term_chart" by the solar terms. They may differ, so neither can stand in for the
    // other.
    QJsonObject object{
        {u"lunar"_s, QJsonObject{{u"year"_s, date.year},
                                 {u"month"_s, date.month},
                                 {u"day"_s, date.day},
                                 {u"leap"_s, date.leap}}},
        {u"period"_s, text(charts.record.birth.period)},
        {u"birth"_s, birth(engine::charted_moment(request.entry.birth, charts.at))},
        {u"chart"_s,
         QJsonObject{{u"pillars"_s, texts(QStringList{text(chart.year), text(chart.month),
                                                      text(chart.day), text(chart.hour)})},
                     {u"animal"_s, engine::animal_text(engine::animal(chart))}}},
        {u"solar_term_chart"_s,
         QJsonObject{
             {u"pillars"_s, each(solar.pillars, pillar_text)},
             {u"nayin"_s, each(solar.pillars, engine::nayin_name)},
             {u"ten_gods"_s, each(solar.ten_gods, god_text)},
             {u"hidden_stems"_s,
              each(solar.hidden_stems, [](const QList<engine::Stem>& s) { return texts(s); })},
             {u"hidden_ten_gods"_s,
              each(solar.hidden_ten_gods, [](const QList<engine::TenGod>& g) { return texts(g); })},
             {u"void_branches"_s,
              QJsonArray{text(solar.void_branches[0]), text(solar.void_branches[1])}},
             {u"previous_jie"_s, jie(solar.previous_jie)},
             {u"next_jie"_s, jie(solar.next_jie)},
         }},
        {u"elements"_s, elements},
        {u"notes"_s, texts(charts.notes + solar.notes)},
        {u"conventions"_s,
         QJsonObject{{u"zi_hour"_s, engine::name(request.entry.conventions.zi_hour)},
                     {u"qiyun"_s, engine::name(request.entry.conventions.qiyun)}}},
        {u"alternatives"_s, alternatives(charts.alternatives)},
    };
    // value().toObject() gives a copy. What add_reading puts into it reaches the output only
    // because the copy is inserted again under the same key.
    QJsonObject solar_object = object.value(u"solar_term_chart"_s).toObject();
    add_reading(solar_object, reading);
    object.insert(u"solar_term_chart"_s, solar_object);
    if (solar.luck) object.insert(u"luck"_s, luck(*solar.luck, reading));
    if (reading.year) object.insert(u"year"_s, year(*reading.year, solar));
    // Empty unless the request shows a saved case. These keys go in last, and insert() replaces a
    // value already there, so a name used above would lose its value.
    for (auto key = request.of_case.begin(); key != request.of_case.end(); ++key)
        object.insert(key.key(), key.value());
    return object;
}

QByteArray chart_json_bytes(const ChartRequest& request, std::optional<int> year_in_question) {
    // The indented form ends with a line end of its own, which matters because print_bytes adds
    // none.
    return QJsonDocument(chart_json(request, year_in_question)).toJson(QJsonDocument::Indented);
}
}  // namespace varnel::app
