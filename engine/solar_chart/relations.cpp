/*
 * Finds the relations among the stems and branches of a set of pillars by testing fixed tables
 * against bit masks. relations() and year_relations() load the pillars into two Characters, one of
 * stems and one of branches, and Finder::all() goes through the tables in the order of
 * RelationKind, making a Relation of each match. year_relations() then drops what does not join
 * the chart with the year or the luck pillar. Places must be added in RelationPlace order, since
 * the entries list them so and that last step relies on it.
 */
#include "engine/solar_chart/relations.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
using B = Branch;
using Pair = std::pair<int, int>;

// The pair tables hold plain indices rather than Stem or Branch, so that pairs() serves both.
constexpr int s(Stem stem) { return index(stem); }
constexpr int b(Branch branch) { return index(branch); }

constexpr std::array<Pair, 5> kStemCombinations = {{
    {s(Stem::Jia), s(Stem::Ji)},
    {s(Stem::Yi), s(Stem::Geng)},
    {s(Stem::Bing), s(Stem::Xin)},
    {s(Stem::Ding), s(Stem::Ren)},
    {s(Stem::Wu), s(Stem::Gui)},
}};
constexpr std::array<Pair, 4> kStemClashes = {{
    {s(Stem::Jia), s(Stem::Geng)},
    {s(Stem::Yi), s(Stem::Xin)},
    {s(Stem::Bing), s(Stem::Ren)},
    {s(Stem::Ding), s(Stem::Gui)},
}};
constexpr std::array<Pair, 6> kSixCombinations = {{
    {b(B::Zi), b(B::Chou)},
    {b(B::Yin), b(B::Hai)},
    {b(B::Mao), b(B::Xu)},
    {b(B::Chen), b(B::You)},
    {b(B::Si), b(B::Shen)},
    {b(B::Wu), b(B::Wei)},
}};
constexpr std::array<Pair, 6> kSixClashes = {{
    {b(B::Zi), b(B::Wu)},
    {b(B::Chou), b(B::Wei)},
    {b(B::Yin), b(B::Shen)},
    {b(B::Mao), b(B::You)},
    {b(B::Chen), b(B::Xu)},
    {b(B::Si), b(B::Hai)},
}};
constexpr std::array<std::array<Branch, 3>, 2> kThreePunishments = {{
    {B::Yin, B::Si, B::Shen},
    {B::Chou, B::Wei, B::Xu},
}};
// The last six rows are the pairs within the two trios above, which all() leaves out once their
// trio is complete; 子卯 belongs to no trio.
constexpr std::array<Pair, 7> kPunishments = {{
    {b(B::Zi), b(B::Mao)},
    {b(B::Yin), b(B::Si)},
    {b(B::Si), b(B::Shen)},
    {b(B::Shen), b(B::Yin)},
    {b(B::Chou), b(B::Xu)},
    {b(B::Xu), b(B::Wei)},
    {b(B::Wei), b(B::Chou)},
}};
constexpr std::array<Branch, 4> kSelfPunishments = {B::Chen, B::Wu, B::You, B::Hai};
constexpr std::array<Pair, 6> kHarms = {{
    {b(B::Zi), b(B::Wei)},
    {b(B::Chou), b(B::Wu)},
    {b(B::Yin), b(B::Si)},
    {b(B::Mao), b(B::Chen)},
    {b(B::Shen), b(B::Hai)},
    {b(B::You), b(B::Xu)},
}};
// 寅亥 and 巳申 are among the six combinations too, so each of them gives an entry under both kinds.
constexpr std::array<Pair, 6> kBreaks = {{
    {b(B::Zi), b(B::You)},
    {b(B::Mao), b(B::Wu)},
    {b(B::Chen), b(B::Chou)},
    {b(B::Wei), b(B::Xu)},
    {b(B::Yin), b(B::Hai)},
    {b(B::Si), b(B::Shen)},
}};

// Stems and branches share the low bits (甲 and 子 are both bit 0), so a mask means something only
// against the Characters of its own sort.
constexpr int bit(int character) { return 1 << character; }
constexpr int bits(const std::array<Branch, 3>& trio) {
    // 申子辰 have the indices 8, 0 and 4, which gives 256 + 1 + 16 = 273.
    return bit(b(trio[0])) | bit(b(trio[1])) | bit(b(trio[2]));
}

// The stems or the branches of the places taken into account, in RelationPlace order.
struct Characters {
    // Must stay the first member: Characters stems{true} sets it by position.
    bool of_stems = false;
    std::array<RelationPlace, 6> places{};
    std::array<int, 6> values{};
    int count = 0;
    int present = 0;  // a bit for each character that stands somewhere

    // No bound is checked; the six slots just hold the four pillars, the year's and the luck
    // pillar's. A repeated character takes another slot but sets the same bit, so present tells
    // which characters occur and times() how often.
    void add(RelationPlace place, int value) {
        places[count] = place;
        values[count] = value;
        ++count;
        present |= bit(value);
    }
    bool has(int wanted) const { return (present & wanted) == wanted; }
    int times(int value) const {
        int n = 0;
        for (int k = 0; k < count; ++k) n += values[k] == value;
        return n;
    }
};

// Keeps references, so both Characters must outlive it. all() moves the list out at the end, so a
// Finder is good for one call.
class Finder {
public:
    Finder(const Characters& stems, const Characters& branches)
        : stems_(stems), branches_(branches) {}

    QList<Relation> all() {
        pairs(RelationKind::StemCombine, kStemCombinations, stems_);
        pairs(RelationKind::StemClash, kStemClashes, stems_);
        pairs(RelationKind::SixCombine, kSixCombinations, branches_);
        pairs(RelationKind::SixClash, kSixClashes, branches_);
        for (const BranchTrio& trio : three_combinations()) {
            if (branches_.has(bits(trio.branches)))
                add(RelationKind::ThreeCombine, branches_, bits(trio.branches), trio.element);
        }
        // Two of a frame are a half only with its middle branch, the one the element rules in.
        for (const BranchTrio& trio : three_combinations()) {
            // Past this line at most one side can match, as both would make the trio complete: 子
            // and 辰 without 申 give one half, 申 and 辰 without 子 none.
            if (branches_.has(bits(trio.branches))) continue;
            const int middle = bit(b(trio.branches[1]));
            for (int side : {bit(b(trio.branches[0])), bit(b(trio.branches[2]))}) {
                if (branches_.has(middle | side))
                    add(RelationKind::HalfCombine, branches_, middle | side, trio.element);
            }
        }
        for (const BranchTrio& trio : three_meetings()) {
            if (branches_.has(bits(trio.branches)))
                add(RelationKind::ThreeMeeting, branches_, bits(trio.branches), trio.element);
        }
        int complete = 0;  // the branches of every complete 三刑
        for (const auto& trio : kThreePunishments) {
            if (!branches_.has(bits(trio))) continue;
            add(RelationKind::ThreePunishment, branches_, bits(trio));
            complete |= bits(trio);
        }
        for (const auto& [one, other] : kPunishments) {
            const int both = bit(one) | bit(other);
            // With 寅巳申 complete, 寅巳 is left out but 丑戌 can still be entered. One mask serves both
            // trios because no row of the table joins a branch of one to a branch of the other.
            if ((complete & both) != both && branches_.has(both))
                add(RelationKind::Punishment, branches_, both);
        }
        for (Branch branch : kSelfPunishments) {
            // The bit mask cannot show a repeat, so the places are counted. Three 午 still make a
            // single entry, with three places.
            if (branches_.times(b(branch)) >= 2)
                add(RelationKind::SelfPunishment, branches_, bit(b(branch)));
        }
        pairs(RelationKind::Harm, kHarms, branches_);
        pairs(RelationKind::Break, kBreaks, branches_);
        return std::move(found_);
    }

private:
    template <std::size_t N>
    void pairs(RelationKind kind, const std::array<Pair, N>& table, const Characters& from) {
        // A row gives at most one entry, however many places repeat its characters.
        for (const auto& [one, other] : table) {
            if (from.has(bit(one) | bit(other))) add(kind, from, bit(one) | bit(other));
        }
    }

    // Goes through the places, not the members, so the text follows the pillars and keeps repeats:
    // 午 in the year, 子 in the month and 午 in the day give one clash reading 午子午.
    void add(RelationKind kind, const Characters& from, int members,
             std::optional<Element> element = std::nullopt) {
        Relation relation{kind, {}, {}, element};
        for (int k = 0; k < from.count; ++k) {
            if (!(members & bit(from.values[k]))) continue;
            relation.places.append(from.places[k]);
            relation.characters +=
                from.of_stems ? text(stem_at(from.values[k])) : text(branch_at(from.values[k]));
        }
        found_.append(std::move(relation));
    }

    const Characters& stems_;
    const Characters& branches_;
    QList<Relation> found_;
};

void add_pillar(Characters& stems, Characters& branches, RelationPlace place, Pillar pillar) {
    stems.add(place, index(pillar.stem()));
    branches.add(place, index(pillar.branch()));
}

void add_chart(Characters& stems, Characters& branches, const std::array<Pillar, 4>& pillars) {
    // Relies on Year, Month, Day and Hour being the values 0 to 3 of RelationPlace, in the order
    // of the pillars.
    for (int k = 0; k < 4; ++k)
        add_pillar(stems, branches, static_cast<RelationPlace>(k), pillars[k]);
}
}  // namespace

QString text(RelationKind kind) {
    // Indexed by the value of the kind, so a change to the order of RelationKind must be made here
    // too.
    static const std::array<QString, 12> texts = {
        u"五合"_s, u"相冲"_s, u"六合"_s, u"六冲"_s, u"三合"_s, u"半合"_s,
        u"三会"_s, u"三刑"_s, u"相刑"_s, u"自刑"_s, u"六害"_s, u"破"_s,
    };
    return texts[static_cast<int>(kind)];
}

QString key(RelationPlace place) {
    // In the order of RelationPlace, by whose value it is indexed.
    static const std::array<QString, 6> keys = {
        u"year"_s, u"month"_s, u"day"_s, u"hour"_s, u"year_pillar"_s, u"luck_pillar"_s,
    };
    return keys[static_cast<int>(place)];
}

const std::array<BranchTrio, 4>& three_combinations() {
    static constexpr std::array<BranchTrio, 4> trios = {{
        {{B::Shen, B::Zi, B::Chen}, Element::Water},
        {{B::Hai, B::Mao, B::Wei}, Element::Wood},
        {{B::Yin, B::Wu, B::Xu}, Element::Fire},
        {{B::Si, B::You, B::Chou}, Element::Metal},
    }};
    return trios;
}

const std::array<BranchTrio, 4>& three_meetings() {
    static constexpr std::array<BranchTrio, 4> trios = {{
        {{B::Yin, B::Mao, B::Chen}, Element::Wood},
        {{B::Si, B::Wu, B::Wei}, Element::Fire},
        {{B::Shen, B::You, B::Xu}, Element::Metal},
        {{B::Hai, B::Zi, B::Chou}, Element::Water},
    }};
    return trios;
}

int row_of(const std::array<BranchTrio, 4>& trios, Branch branch) {
    for (int row = 0; row < 4; ++row) {
        for (Branch member : trios[row].branches)
            if (member == branch) return row;
    }
    return -1;  // not reached: the four rows hold the twelve branches
}

QList<Relation> relations(const std::array<Pillar, 4>& pillars) {
    Characters stems{true}, branches;
    add_chart(stems, branches, pillars);
    return Finder(stems, branches).all();
}

// Found over all the places together, so that a year completing a frame of the chart makes a
// 三合, not a 半合; what joins only the chart's own places is the chart's, and what joins only
// the year and the luck pillar is not read.
QList<Relation> year_relations(const std::array<Pillar, 4>& pillars, Pillar year,
                               std::optional<Pillar> luck) {
    Characters stems{true}, branches;
    add_chart(stems, branches, pillars);
    add_pillar(stems, branches, RelationPlace::YearPillar, year);
    if (luck) add_pillar(stems, branches, RelationPlace::LuckPillar, *luck);
    QList<Relation> found = Finder(stems, branches).all();
    // Places ascend and each entry has at least one, so the first and the last decide. A clash
    // within the chart, say year 子 and hour 午, is kept when the year in question brings another 午:
    // its places then run from Year to YearPillar.
    found.removeIf([](const Relation& relation) {
        return relation.places.first() >= RelationPlace::YearPillar ||
               relation.places.last() < RelationPlace::YearPillar;
    });
    return found;
}
}  // namespace varnel::engine
