/*
 * Turns a held birth back into the texts of the lists and hands them to the overload of calculate
 * that takes texts, so both ways of entry share one path.
 */
#include "engine/picks.h"

#include "engine/vocabulary.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
QString LunarPicks::year_text() const { return QString::number(date.year); }

QString LunarPicks::month_text() const { return QString::number(date.month); }

QString LunarPicks::day_text() const { return QString::number(date.day).rightJustified(2, u'0'); }

QString LunarPicks::period_item() const {
    for (const QString& item : period_items()) {
        // Matched on the item's first character; a branch that opens no item yields an empty text.
        if (item.left(1) == branch) return item;
    }
    return {};
}

QString LunarPicks::caption() const { return lunar_date_text(date) + u' ' + branch + u"时"_s; }

CalculateOutcome calculate(const LunarPicks& picks) {
    return calculate(picks.year_text(), picks.month_text(), picks.day_text(), picks.period_item(),
                     picks.date.leap);
}
}  // namespace varnel::engine
