#pragma once
#include <QList>
#include <QString>

#include "engine/solar_chart/reading.h"

// The texts of a reading (stages, stars, palaces, seasons, relations, the years and months of
// luck), made once for the 专业排盘 window, its paper, its text file and the terminal's text.
namespace varnel::document {
// 年柱 月柱 日柱 时柱 流年 大运: where a relation joins.
QString place_name(engine::RelationPlace place);
// "申子辰三合水（年柱、月柱、日柱）", "子午六冲（日柱、时柱）".
QString relation_text(const engine::Relation& relation);
// Every relation of a list, one a line; "无" for none.
QString relations_text(const QList<engine::Relation>& relations);

// The stars of a place, `per_line` to a line (0: all on one, joined by 、).
QString shen_sha_text(const QList<engine::ShenSha>& stars, int per_line);

// "胎元", "胎息", "命宫", "身宫" and their pillars in that order.
struct PalaceText {
    QString label;
    engine::Pillar pillar;
};
QList<PalaceText> palaces(const engine::ChartReading& reading);
// "丁巳（沙中土）": a pillar with its NaYin.
QString pillar_with_nayin(engine::Pillar pillar);
// "胎元：丁巳（沙中土）".
QString palace_line(const PalaceText& palace);
// "木休　火旺　土相　金死　水囚", in generating order.
QString seasons_text(const engine::ChartReading& reading);
inline const QString kSeasonsLabel = QStringLiteral("旺相休囚死");
inline const QString kRelationsLabel = QStringLiteral("刑冲合会");
// Those of the year in question with the chart.
inline const QString kYearRelationsLabel = QStringLiteral("流年") + kRelationsLabel;

// A year of a luck pillar: "1988 3岁\n戊辰\n小运丁酉".
QString flow_year_cell(const engine::FlowYear& year);
// A month of the year in question: "立春 02-04\n04:02\n庚寅 偏财".
QString flow_month_cell(const engine::FlowMonthReading& month);
// "流年：2026年 丙午（天河水） 偏印　大运：己亥"; the luck pillar only where one is in force.
QString year_line(const engine::YearReading& year, const engine::SolarTermChart& chart);
}  // namespace varnel::document
