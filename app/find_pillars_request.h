#pragma once
#include <QByteArray>

#include "app/request.h"
#include "engine/solar_chart/reverse_lookup.h"

namespace varnel::app {
// --find-pillars: every stretch of time whose chart has the four pillars, by the conventions
// given, one a line ("1904-03-05T15:00 1904-03-05T17:00") or as a JSON list of {from, to}.
// Pillars that cannot stand together are refused with the line that says why (status 2); none in
// the range is said on standard error alone (status 1). Gives the exit status.
int answer_find_pillars_request(const Request& asked);

// The JSON list of the stretches, ending with a line end.
QByteArray stretches_json_bytes(const QList<engine::Stretch>& stretches);
}  // namespace varnel::app
