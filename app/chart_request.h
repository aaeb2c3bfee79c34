#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/request.h"
#include "engine/charts.h"

namespace varnel::app {
struct ChartRequest {
    QString error;             // one line for standard error, status 2; empty when there is a chart
    engine::BirthEntry entry;  // the birth as entered, and --sex
    // Both charts and the notes for standard error, which leave the charts as they are.
    engine::Charts charts;
    // What the JSON of a saved case holds besides the chart: its `tags`, and how today's chart
    // differs from the saved one (`changed_since_saved`, null when it does not).
    QJsonObject of_case;
    // And the one line that says so, which the paper carries too; empty when nothing changed.
    QString change_line;

    bool ok() const { return error.isEmpty(); }
};

// Calculates the chart of the birth the command line gave; touches no file and no terminal.
ChartRequest read_chart_request(const Request& asked);

// The data folder the command line names, entered as the start-up there would: the password is
// asked for, with the prompt on standard error, when the folder is guarded. `status` is the exit
// status when the program must end here (a folder that cannot be used, a wrong password); else
// `path` is the folder.
struct GuardedFolder {
    QString path;
    std::optional<int> status;
};
GuardedFolder enter_data_folder(const FolderChoice& choice);

// The whole answer on the console: the notes on standard error, then the lunar date and period
// and the result line on standard output, or the JSON, and the reading asked for; the case saved
// first when asked. Gives the exit status.
int answer_chart_request(const Request& asked);
// The notes, the two lines and the reading asked for, of a request that passed the guard.
int print_chart(const ChartOutput& output, const ChartRequest& request);
}  // namespace varnel::app
