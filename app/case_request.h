#pragma once
#include <QString>
#include <optional>

#include "app/chart_request.h"

namespace varnel::app {
// Why the name of --save-case cannot be a case's; empty when it can or none is given.
QString save_name_problem(const Request& asked);
// Saves the chart request as the case --save-case names, in the library of `folder`, when asked.
// Gives the exit status when the program must end here: the line is on standard error.
std::optional<int> save_case(const Request& asked, const ChartRequest& request,
                             const QString& folder);

// The library's own requests (--cases, --case, --delete-case, --export-cases, --import-cases),
// after the guard of the data folder. Gives the exit status.
int answer_case_request(const Request& asked);
}  // namespace varnel::app
