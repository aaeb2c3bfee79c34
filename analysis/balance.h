#pragma once
#include <QString>

#include "engine/calendar/sexagenary.h"

namespace varnel::analysis {
QString general_paragraph();
// The balance paragraph of the day pillar's element.
QString balance_paragraph(engine::Element day_element);
}  // namespace varnel::analysis
