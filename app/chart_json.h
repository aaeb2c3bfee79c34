#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <optional>

#include "app/chart_request.h"

namespace varnel::app {
// What --json prints: the lunar date and period, the main window's chart, the chart by the
// solar terms, the count of the elements, the luck pillars (with --sex), the notes, `birth`, the
// moment charted, the conventions it was taken by and the chart on the other side of each edge
// close by. Moments are "YYYY-MM-DDTHH:MM" in China standard time, but for the clock reading
// entered (`birth.clock`, in `birth.zone`) and the true solar time (`birth.solar_time`); pillars
// and names are Chinese characters. With the stages, palaces, seasons, stars and relations of the
// reading, the years of each luck pillar, and `year` for a year in question.
QJsonObject chart_json(const ChartRequest& request,
                       std::optional<int> year_in_question = std::nullopt);
// The same as UTF-8 text, ending with a line end.
QByteArray chart_json_bytes(const ChartRequest& request,
                            std::optional<int> year_in_question = std::nullopt);
}  // namespace varnel::app
