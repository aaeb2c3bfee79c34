#include "engine/solar_chart/ten_gods.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
constexpr std::array<Element, 5> kGenerating = {Element::Wood, Element::Fire, Element::Earth,
                                                Element::Metal, Element::Water};
constexpr std::array<Element, 10> kStemElements = {
    Element::Wood,  Element::Wood,  Element::Fire,  Element::Fire,  Element::Earth,
    Element::Earth, Element::Metal, Element::Metal, Element::Water, Element::Water};
constexpr std::array<Element, 12> kBranchElements = {
    Element::Water, Element::Earth, Element::Wood,  Element::Wood,  Element::Earth, Element::Fire,
    Element::Fire,  Element::Earth, Element::Metal, Element::Metal, Element::Earth, Element::Water};

// The place of an element along the generating cycle: each gives birth to the next one and
// overcomes the one after that.
int cycle_place(Element element) {
    for (int k = 0; k < int(kGenerating.size()); ++k)
        if (kGenerating[std::size_t(k)] == element) return k;
    return 0;
}
}  // namespace

const std::array<Element, 5>& generating_elements() { return kGenerating; }

Element element_of(Stem stem) { return kStemElements[std::size_t(index(stem))]; }

Element element_of(Branch branch) { return kBranchElements[std::size_t(index(branch))]; }

TenGod ten_god(Stem day, Stem other) {
    // Steps along the generating cycle from the day's element to the other's: 0 the same, 1 the
    // one the day gives birth to, 2 the one it overcomes, 3 the one that overcomes it, 4 the one
    // that gives birth to it.
    const int steps = (cycle_place(element_of(other)) - cycle_place(element_of(day)) + 5) % 5;
    const bool same_polarity = index(day) % 2 == index(other) % 2;
    return static_cast<TenGod>(2 * steps + (same_polarity ? 0 : 1));
}

QString text(TenGod god) {
    static const std::array<QString, 10> texts = {u"比肩"_s, u"劫财"_s, u"食神"_s, u"伤官"_s,
                                                  u"偏财"_s, u"正财"_s, u"七杀"_s, u"正官"_s,
                                                  u"偏印"_s, u"正印"_s};
    return texts[static_cast<std::size_t>(god)];
}

QString day_master_text() { return u"日主"_s; }

QList<Stem> hidden_stems(Branch branch) {
    using enum Stem;
    // 本气, 中气, 余气, in the table almanacs print.
    static const std::array<QList<Stem>, 12> hidden = {{
        {Gui},
        {Ji, Gui, Xin},
        {Jia, Bing, Wu},
        {Yi},
        {Wu, Yi, Gui},
        {Bing, Geng, Wu},
        {Ding, Ji},
        {Ji, Ding, Yi},
        {Geng, Ren, Wu},
        {Xin},
        {Wu, Xin, Ding},
        {Ren, Jia},
    }};
    return hidden[std::size_t(index(branch))];
}

std::array<Branch, 2> void_branches(Pillar pillar) {
    // The 旬 begins at the 甲 before the pillar; its ten pillars use ten branches from that 甲's,
    // and the two after them are left out.
    const int first = (pillar.position() - 1) / 10 * 10;
    return {branch_at(first + 10), branch_at(first + 11)};
}
}  // namespace varnel::engine
