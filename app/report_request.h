#pragma once
#include <QCommandLineParser>

#include "app/chart_request.h"

namespace varnel::app {
// The reading of the chart asked for with --report, --pdf FILE or --text FILE.
bool asks_for_report(const QCommandLineParser& parser);
// Only the PDF needs faces and painting, hence a QGuiApplication (offscreen, no display).
bool paints(const QCommandLineParser& parser);

// After the two lines of the chart: the report on standard output, then the files, each written
// whole or not at all. A file that cannot be written ends the request with one line on standard
// error. Gives the exit status.
int answer_report_request(const QCommandLineParser& parser, const ChartRequest& request);
}  // namespace varnel::app
