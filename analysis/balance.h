#pragma once
#include <QString>

namespace varnel::analysis {
QString general_paragraph();
// The balance paragraph of the day pillar's element; empty for an empty or unknown element.
QString balance_paragraph(const QString& day_element);
}  // namespace varnel::analysis
