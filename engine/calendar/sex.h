#pragma once
#include <QString>
#include <optional>

namespace varnel::engine {
// The sex of a chart's owner: the luck pillars run one way or the other by it, and a saved case
// keeps it when it is known.
enum class Sex { Male, Female };

// "男" or "女", the words the command line takes and the case library shows.
QString sex_text(Sex sex);
// The sex named by "男" or "女"; nothing for any other text.
std::optional<Sex> sex_from_text(const QString& text);
}  // namespace varnel::engine
