/*
 * Turns the engine's relations, stars, palaces, seasons and luck years into display strings. The
 * larger texts are built from the smaller ones: a relation list joins single relations, which name
 * their places, and palace and year lines share one form for a pillar with its NaYin. Nothing here
 * changes its input, and the one thing kept between calls is the constant table of place names, so
 * the functions can be called in any order.
 */
#include "document/reading_texts.h"

#include <QStringList>

#include "engine/lunar_chart/nayin.h"

using namespace Qt::StringLiterals;

namespace varnel::document {
QString place_name(engine::RelationPlace place) {
    // The enum value is the index, so this order must follow that of engine::RelationPlace, and a
    // new place there needs a name here.
    static const std::array<QString, 6> names = {u"年柱"_s, u"月柱"_s, u"日柱"_s,
                                                 u"时柱"_s, u"流年"_s, u"大运"_s};
    return names[std::size_t(place)];
}

QString relation_text(const engine::Relation& relation) {
    QStringList places;
    for (const engine::RelationPlace place : relation.places) places.append(place_name(place));
    // A relation without an element puts an empty string at %3, so the bracket follows the kind
    // directly, as in "子午六冲（日柱、时柱）".
    const QString element = relation.element ? text(*relation.element) : QString();
    return u"%1%2%3（%4）"_s.arg(relation.characters, text(relation.kind), element,
                                 places.join(u'、'));
}

QString relations_text(const QList<engine::Relation>& relations) {
    if (relations.isEmpty()) return u"无"_s;
    QStringList lines;
    for (const engine::Relation& relation : relations) lines.append(relation_text(relation));
    return lines.join(u'\n');
}

QString shen_sha_text(const QList<engine::ShenSha>& stars, int per_line) {
    QString joined;
    for (qsizetype k = 0; k < stars.size(); ++k) {
        // The separator goes before a star, so neither end of the text gets one. With per_line 2
        // and five stars, k = 2 and 4 start a new line while k = 1 and 3 follow a blank. Testing
        // per_line > 0 first keeps the remainder from dividing by zero.
        if (k > 0)
            joined += per_line > 0 && k % per_line == 0 ? u'\n' : (per_line > 0 ? u' ' : u'、');
        joined += text(stars[k]);
    }
    return joined;
}

QList<PalaceText> palaces(const engine::ChartReading& reading) {
    return {{u"胎元"_s, reading.tai_yuan},
            {u"胎息"_s, reading.tai_xi},
            {u"命宫"_s, reading.ming_gong},
            {u"身宫"_s, reading.shen_gong}};
}

QString pillar_with_nayin(engine::Pillar pillar) {
    return u"%1（%2）"_s.arg(text(pillar), engine::nayin_name(pillar));
}

QString palace_line(const PalaceText& palace) {
    return palace.label + u"："_s + pillar_with_nayin(palace.pillar);
}

QString seasons_text(const engine::ChartReading& reading) {
    QStringList parts;
    for (const engine::Element element : engine::generating_elements())
        parts.append(text(element) + text(reading.season(element)));
    return parts.join(u"　"_s);
}

QString flow_year_cell(const engine::FlowYear& year) {
    // Each arg call fills the lowest markers still open: the year takes %1, the age %2, and the
    // last call %3 and %4 together.
    return u"%1 %2岁\n%3\n小运%4"_s.arg(year.year).arg(year.age).arg(text(year.pillar),
                                                                     text(year.xiao_yun));
}

QString flow_month_cell(const engine::FlowMonthReading& month) {
    const QDateTime& at = month.month.jie.at;
    return u"%1 %2\n%3\n%4 %5"_s.arg(month.month.jie.name(), at.toString(u"MM-dd"_s),
                                     at.toString(u"HH:mm"_s), text(month.month.pillar),
                                     text(month.ten_god));
}

QString year_line(const engine::YearReading& year, const engine::SolarTermChart& chart) {
    QString line = u"流年：%1年 %2 %3"_s.arg(year.year).arg(pillar_with_nayin(year.pillar),
                                                            text(year.ten_god));
    // year.luck is an index into this chart's luck pillars, so the year must have been read from
    // the same chart. If either is absent, the line ends after the ten god.
    if (chart.luck && year.luck)
        line += u"　大运：%1"_s.arg(text(chart.luck->pillars[std::size_t(*year.luck)].pillar));
    return line;
}
}  // namespace varnel::document
