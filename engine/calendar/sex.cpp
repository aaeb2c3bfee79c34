/*
 * Turns a Sex into its one-character word and back; the match is exact, so blanks or longer text
 * give nothing.
 */
#include "engine/calendar/sex.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
QString sex_text(Sex sex) { return sex == Sex::Male ? u"男"_s : u"女"_s; }

std::optional<Sex> sex_from_text(const QString& text) {
    if (text == u"男"_s) return Sex::Male;
    if (text == u"女"_s) return Sex::Female;
    return std::nullopt;
}
}  // namespace varnel::engine
