#include "app/chart_json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "engine/lunar_chart/chart.h"
#include "engine/solar_chart/ten_gods.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
QJsonArray texts(const QStringList& list) { return QJsonArray::fromStringList(list); }

template <std::size_t N>
QJsonArray texts(const std::array<QString, N>& list) {
    return texts(QStringList(list.begin(), list.end()));
}

template <std::size_t N>
QJsonArray lists(const std::array<QStringList, N>& list) {
    QJsonArray array;
    for (const QStringList& item : list) array.append(texts(item));
    return array;
}

QJsonObject jie(const engine::Jie& term) {
    return {{u"name"_s, term.name}, {u"at"_s, engine::minute_iso_text(term.at)}};
}

QJsonObject luck(const engine::Luck& luck) {
    QJsonArray pillars;
    for (const engine::LuckPillar& pillar : luck.pillars)
        pillars.append(QJsonObject{{u"pillar"_s, pillar.pillar},
                                   {u"start_year"_s, pillar.start_year},
                                   {u"start_age"_s, pillar.start_age}});
    return {
        {u"forward"_s, luck.forward},
        {u"start"_s, QJsonObject{{u"years"_s, luck.start.years},
                                 {u"months"_s, luck.start.months},
                                 {u"days"_s, luck.start.days},
                                 {u"hours"_s, luck.start.hours}}},
        {u"start_moment"_s, engine::minute_iso_text(luck.start_moment)},
        {u"pillars"_s, pillars},
    };
}
}  // namespace

QJsonObject chart_json(const ChartRequest& request) {
    const engine::LunarDate& date = request.record.birth.date;
    const engine::Chart& chart = request.record.chart;
    const engine::SolarTermChart& solar = request.solar_term_chart;

    QJsonObject elements;
    for (int k = 0; k < int(solar.elements.size()); ++k)
        elements.insert(engine::generating_elements().at(k), solar.elements[k]);
    QJsonObject object{
        {u"lunar"_s, QJsonObject{{u"year"_s, date.year},
                                 {u"month"_s, date.month},
                                 {u"day"_s, date.day},
                                 {u"leap"_s, date.leap}}},
        {u"period"_s, text(request.record.birth.period)},
        {u"chart"_s,
         QJsonObject{{u"pillars"_s, texts(QStringList{text(chart.year), text(chart.month),
                                                      text(chart.day), text(chart.hour)})},
                     {u"animal"_s, engine::animal_text(engine::animal(chart))}}},
        {u"solar_term_chart"_s,
         QJsonObject{
             {u"pillars"_s, texts(solar.pillars)},
             {u"nayin"_s, texts(solar.nayin)},
             {u"ten_gods"_s, texts(solar.ten_gods)},
             {u"hidden_stems"_s, lists(solar.hidden_stems)},
             {u"hidden_ten_gods"_s, lists(solar.hidden_ten_gods)},
             {u"void_branches"_s, texts(solar.void_branches.split(QString(), Qt::SkipEmptyParts))},
             {u"previous_jie"_s, jie(solar.previous_jie)},
             {u"next_jie"_s, jie(solar.next_jie)},
         }},
        {u"elements"_s, elements},
        {u"notes"_s, texts(request.notes + solar.notes)},
    };
    if (solar.luck) object.insert(u"luck"_s, luck(*solar.luck));
    return object;
}

QByteArray chart_json_bytes(const ChartRequest& request) {
    return QJsonDocument(chart_json(request)).toJson(QJsonDocument::Indented);
}
}  // namespace varnel::app
