/*
 * Turns conventions, nearby alternatives and the effect of a switch into finished lines of text.
 * The functions keep no state and call no one but the engine's wording and the column labels
 * shared with the chart's grid, so a pillar has the same name in both places.
 */
#include "document/chart_edges.h"

#include "document/chart_paper.h"

using namespace Qt::StringLiterals;

namespace varnel::document {
QString conventions_line(const engine::Conventions& conventions) {
    return u"子时：%1　起运：%2"_s.arg(engine::words(conventions.zi_hour),
                                       engine::words(conventions.qiyun));
}

QStringList alternative_lines(const QList<engine::Alternative>& alternatives) {
    QStringList lines;
    for (const engine::Alternative& alternative : alternatives)
        lines.append(u"【另一八字】"_s + alternative.note);
    return lines;
}

QString switch_line(const engine::Charts& before, const engine::Charts& after,
                    const engine::Conventions& was, const engine::Conventions& now) {
    const QString same = u"两种算法结果相同"_s;
    // A refused chart has no pillars to compare, so it reads as no change.
    if (!before.ok() || !after.ok()) return same;
    QStringList changes;
    for (int place = 0; place < engine::kPlaces; ++place) {
        const engine::Pillar old_pillar = before.solar_term_chart.pillars[std::size_t(place)];
        const engine::Pillar new_pillar = after.solar_term_chart.pillars[std::size_t(place)];
        if (old_pillar != new_pillar)
            changes.append(u"%1 %2 → %3"_s.arg(chart_column_labels()[place], text(old_pillar),
                                               text(new_pillar)));
    }
    const auto& old_luck = before.solar_term_chart.luck;
    const auto& new_luck = after.solar_term_chart.luck;
    // Compared only when both charts have a luck: one without it has no start to set against the
    // other's.
    if (old_luck && new_luck && old_luck->start_moment != new_luck->start_moment)
        changes.append(u"交运 %1 → %2"_s.arg(engine::minute_text(old_luck->start_moment),
                                             engine::minute_text(new_luck->start_moment)));
    if (changes.isEmpty()) return same;
    // The rule switched names the line.
    QStringList rules;
    // Both rules may have been switched at once; their names are then joined by 、 before the
    // colon.
    if (was.zi_hour != now.zi_hour) rules.append(u"按"_s + engine::words(now.zi_hour));
    if (was.qiyun != now.qiyun) rules.append(u"起运"_s + engine::words(now.qiyun));
    return u"%1：%2"_s.arg(rules.join(u'、'), changes.join(u"，"_s));
}
}  // namespace varnel::document
