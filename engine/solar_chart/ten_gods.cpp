#include "engine/solar_chart/ten_gods.h"

#include <array>

#include "engine/calendar/sexagenary.h"
#include "engine/calendar/vocabulary.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
// Elements as indices of generating_elements(): each gives birth to the next one and overcomes
// the one after that.
constexpr std::array<int, 10> kStemElements = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
constexpr std::array<int, 12> kBranchElements = {4, 2, 0, 0, 2, 1, 1, 2, 3, 3, 2, 4};

int element_of_stem(int stem) { return kStemElements[stem]; }
}  // namespace

const QStringList& generating_elements() {
    static const QStringList elements = {u"木"_s, u"火"_s, u"土"_s, u"金"_s, u"水"_s};
    return elements;
}

QString stem_element(const QString& stem) {
    const int index = stem_index(stem);
    return index < 0 ? QString() : generating_elements().at(element_of_stem(index));
}

QString branch_element(const QString& branch) {
    const int index = branch_index(branch);
    return index < 0 ? QString() : generating_elements().at(kBranchElements[index]);
}

QString ten_god(const QString& day_stem, const QString& stem) {
    const int day = stem_index(day_stem);
    const int other = stem_index(stem);
    if (day < 0 || other < 0) return {};
    // Steps along the generating cycle from the day's element to the other's: 0 the same, 1 the
    // one the day gives birth to, 2 the one it overcomes, 3 the one that overcomes it, 4 the
    // one that gives birth to it. Each comes as a pair, same polarity first.
    static const std::array<std::array<QString, 2>, 5> gods = {{
        {u"比肩"_s, u"劫财"_s},
        {u"食神"_s, u"伤官"_s},
        {u"偏财"_s, u"正财"_s},
        {u"七杀"_s, u"正官"_s},
        {u"偏印"_s, u"正印"_s},
    }};
    const int steps = (element_of_stem(other) - element_of_stem(day) + 5) % 5;
    const bool same_polarity = day % 2 == other % 2;
    return gods[steps][same_polarity ? 0 : 1];
}

QString day_master_text() { return u"日主"_s; }

QStringList hidden_stems(const QString& branch) {
    // 本气, 中气, 余气, in the table almanacs print.
    static const std::array<QStringList, 12> hidden = {{
        {u"癸"_s},
        {u"己"_s, u"癸"_s, u"辛"_s},
        {u"甲"_s, u"丙"_s, u"戊"_s},
        {u"乙"_s},
        {u"戊"_s, u"乙"_s, u"癸"_s},
        {u"丙"_s, u"庚"_s, u"戊"_s},
        {u"丁"_s, u"己"_s},
        {u"己"_s, u"丁"_s, u"乙"_s},
        {u"庚"_s, u"壬"_s, u"戊"_s},
        {u"辛"_s},
        {u"戊"_s, u"辛"_s, u"丁"_s},
        {u"壬"_s, u"甲"_s},
    }};
    const int index = branch_index(branch);
    return index < 0 ? QStringList() : hidden[index];
}

QString void_branches(const QString& pillar) {
    const auto typed = pillar_of_text(pillar);
    if (!typed) return {};
    const int position = typed->position();
    // The 旬 begins at the 甲 before the pillar; its ten pillars use ten branches from that
    // 甲's, and the two after them are left out.
    const int first = (position - 1) / 10 * 10;
    const auto& all = branches();
    return all.at((first + 10) % 12) + all.at((first + 11) % 12);
}
}  // namespace varnel::engine
