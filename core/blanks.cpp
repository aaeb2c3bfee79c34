/*
 * Cuts ASCII spaces off both ends of strings and byte arrays through one shared template.
 */
#include "core/blanks.h"

namespace varnel::core {
namespace {
template <typename Text, typename Unit>
Text trim_spaces(const Text& text, Unit blank) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == blank) ++first;
    while (last > first && text.at(last - 1) == blank) --last;
    if (first == 0 && last == text.size()) return text;
    // For all-blank text first has reached last, so the length is 0 and the result empty.
    return text.mid(first, last - first);
}
}  // namespace

QString trim_blanks(const QString& text) { return trim_spaces(text, QChar(u' ')); }

QByteArray trim_blanks(const QByteArray& bytes) { return trim_spaces(bytes, ' '); }
}  // namespace varnel::core
