/*
 * Links the numeric stems, branches, elements and pillars to their characters in the vocabulary
 * lists. An enum value serves as the index into its list, so enum and list must keep the same
 * order. Reading text runs the other way, through an index that is negative when nothing matches.
 */
#include "engine/calendar/sexagenary.h"

#include "engine/calendar/vocabulary.h"

namespace varnel::engine {
std::optional<Pillar> Pillar::of(Stem stem, Branch branch) {
    const int position = pair_position(index(stem), index(branch));
    // Position 0 must stop here: at() would fold it to 60, 癸亥.
    if (position == 0) return std::nullopt;
    return at(position);
}

QString text(Stem stem) { return stems().at(index(stem)); }

QString text(Branch branch) { return branches().at(index(branch)); }

QString text(Element element) { return elements().at(index(element)); }

QString text(Pillar pillar) { return cycle_pairs()[pillar.position() - 1]; }

QString animal_text(Branch branch) { return animals().at(index(branch)); }

std::optional<Stem> stem_of_text(const QString& text) {
    const int i = stem_index(text);
    // stem_at folds modulo 10, so an unchecked -1 would come back as 癸.
    if (i < 0) return std::nullopt;
    return stem_at(i);
}

std::optional<Branch> branch_of_text(const QString& text) {
    const int i = branch_index(text);
    if (i < 0) return std::nullopt;
    return branch_at(i);
}

std::optional<Element> element_of_text(const QString& text) {
    const auto i = elements().indexOf(text);
    if (i < 0) return std::nullopt;
    return static_cast<Element>(i);
}

std::optional<Pillar> pillar_of_text(const QString& text) {
    // Without the length check 甲子子 would pass as 甲子, since only the two ends are read.
    if (text.size() != 2) return std::nullopt;
    const auto stem = stem_of_text(text.left(1));
    const auto branch = branch_of_text(text.right(1));
    if (!stem || !branch) return std::nullopt;
    return Pillar::of(*stem, *branch);
}
}  // namespace varnel::engine
