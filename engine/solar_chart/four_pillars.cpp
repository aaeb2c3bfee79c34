/*
 * Turns four pillars into text and back, leaving each single pillar to text() and
 * pillar_of_text().
 */
#include "engine/solar_chart/four_pillars.h"

#include <QStringList>

namespace varnel::engine {
QString four_pillars_text(const FourPillars& pillars) {
    QStringList parts;
    for (const Pillar pillar : pillars) parts.append(text(pillar));
    return parts.join(u' ');
}

std::optional<FourPillars> four_pillars_of_text(const QString& text) {
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    // Checked before the loop, which writes pillars[k] for every part: a fifth part would run past
    // the array.
    if (parts.size() != int(FourPillars().size())) return std::nullopt;
    FourPillars pillars;
    for (int k = 0; k < parts.size(); ++k) {
        const auto pillar = pillar_of_text(parts[k]);
        if (!pillar) return std::nullopt;
        pillars[k] = *pillar;
    }
    return pillars;
}
}  // namespace varnel::engine
