#pragma once
#include <QCommandLineParser>
#include <QString>
#include <optional>

#include "app/chart_request.h"

namespace varnel::app {
// A request of the case library alone: --cases, --case, --delete-case, --export-cases or
// --import-cases.
bool asks_for_cases(const QCommandLineParser& parser);

// With a chart request: --note without --save-case; empty when the options fit.
QString misplaced_save_option(const QCommandLineParser& parser);
// Why the name of --save-case cannot be a case's; empty when it can or none is given.
QString save_name_problem(const QCommandLineParser& parser);
// Saves the chart request as the case --save-case names, in the library of `folder`, when asked.
// Gives the exit status when the program must end here: the line is on standard error.
std::optional<int> save_case(const QCommandLineParser& parser, const ChartRequest& request,
                             const QString& folder);

// The library's own requests, after the guard of the data folder. Gives the exit status.
int answer_case_request(const QCommandLineParser& parser);
}  // namespace varnel::app
