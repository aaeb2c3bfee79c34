#pragma once
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "engine/calendar/sexagenary.h"

// The combinations, clashes, punishments, harms and breaks among the pillars of a chart, and
// between the chart and a year in question with the luck pillar in force in it.
namespace varnel::engine {
// In the order a reading lists them: the stems' 五合 and 相冲, then the branches' 六合 六冲
// 三合 半合 三会 三刑 相刑 自刑 六害 破.
enum class RelationKind : std::uint8_t {
    StemCombine,
    StemClash,
    SixCombine,
    SixClash,
    ThreeCombine,
    HalfCombine,
    ThreeMeeting,
    ThreePunishment,
    Punishment,
    SelfPunishment,
    Harm,
    Break
};
QString text(RelationKind kind);

// The places a relation can join, in the order its entry lists them.
enum class RelationPlace : std::uint8_t { Year, Month, Day, Hour, YearPillar, LuckPillar };
// year month day hour year_pillar luck_pillar: the names a saved or exchanged chart uses.
QString key(RelationPlace place);

struct Relation {
    RelationKind kind = RelationKind::StemCombine;
    // Every place whose character takes part, a repeated one included, in RelationPlace order.
    QList<RelationPlace> places;
    // The characters of those places in the same order: stems for the stems' kinds, branches for
    // the others.
    QString characters;
    std::optional<Element> element;  // for 三合, 半合 and 三会 only
    bool operator==(const Relation&) const = default;
};

// Three branches that belong together, in their classic order, and their element.
struct BranchTrio {
    std::array<Branch, 3> branches;
    Element element;
};
// 三合: 申子辰 水, 亥卯未 木, 寅午戌 火, 巳酉丑 金.
const std::array<BranchTrio, 4>& three_combinations();
// 三会: 寅卯辰 木, 巳午未 火, 申酉戌 金, 亥子丑 水.
const std::array<BranchTrio, 4>& three_meetings();
// The row of one of these tables that holds a branch; every branch is in exactly one.
int row_of(const std::array<BranchTrio, 4>& trios, Branch branch);

// The relations among the four pillars (year, month, day, hour), by kind, then in each kind's
// table order. A complete 三合 or 三刑 stands once under its own kind, never again as the 半合
// or 相刑 of two of its branches.
QList<Relation> relations(const std::array<Pillar, 4>& pillars);
// The relations a year's pillar and, from the year it begins, the luck pillar in force bring:
// those that join at least one of them with at least one of the four pillars.
QList<Relation> year_relations(const std::array<Pillar, 4>& pillars, Pillar year,
                               std::optional<Pillar> luck);
}  // namespace varnel::engine
