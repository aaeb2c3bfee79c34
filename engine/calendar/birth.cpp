/*
 * Joins the lunar date's text and the period's branch with a blank.
 */
#include "engine/calendar/birth.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
QString caption(const LunarBirth& birth) {
    return lunar_date_text(birth.date) + u' ' + text(birth.period) + u"时"_s;
}
}  // namespace varnel::engine
