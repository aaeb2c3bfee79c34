#pragma once
#include "app/chart_request.h"

namespace varnel::app {
// After the two lines of the chart, the reading asked for with --report, --pdf FILE or --text
// FILE: the report on standard output, then the files, each written whole or not at all. A file
// that cannot be written ends the request with one line on standard error. Gives the exit status.
int answer_report_request(const ChartOutput& output, const ChartRequest& request);
}  // namespace varnel::app
