/*
 * Answers a request for one chart, from the birth on the command line to the text on the console.
 * The steps run from the cheapest refusal to the lasting effects: the chart is calculated, the
 * case name checked, the data folder entered past its password, the case saved, and only then is
 * anything printed on standard output. Each step that fails ends the run with its exit status.
 * enter_data_folder and print_chart also serve the requests of the case library.
 */
#include "app/chart_request.h"

#include <QDir>

#include "access/guard.h"
#include "access/password_file.h"
#include "app/case_request.h"
#include "app/chart_json.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/password_prompt.h"
#include "app/report_request.h"
#include "document/chart_text.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
const QString kPasswordPrompt = u"请输入密码："_s;
const QString kWrongPassword = u"密码输入错误！"_s;

// Starts from a fresh request, so a refused one carries no half-filled entry or charts.
ChartRequest refused(const QString& error) {
    ChartRequest request;
    request.error = error;
    return request;
}
}  // namespace

ChartRequest read_chart_request(const Request& asked) {
    ChartRequest request;
    request.entry = {asked.birth, asked.sex, asked.conventions.over({})};
    request.charts = engine::charts_of(request.entry);
    if (!request.charts.ok()) return refused(request.charts.error);
    return request;
}

namespace {
// Asks for the password when the start-up in the folder would. Gives the exit status when the
// program must end here (a wrong password), nothing when it may go on.
std::optional<int> pass_the_guard(const QString& password_file) {
    const QByteArray line = access::f_read_password_line(password_file);
    if (access::startup_decision(line).first != access::FirstWindow::Login) return std::nullopt;
    // Read afresh after the typing, as the login window does at each press.
    if (access::login_password_matches(read_password(kPasswordPrompt),
                                       access::f_read_password_line(password_file)))
        return std::nullopt;
    // There is one try only: a wrong password ends the program with a status of its own.
    print_error(kWrongPassword);
    return kExitWrongPassword;
}
}  // namespace

GuardedFolder enter_data_folder(const FolderChoice& choice) {
    const DataFolder folder = choose_data_folder(choice);
    if (folder.path.isEmpty()) {
        print_error(folder.error);
        return {{}, kExitFailure};
    }
    // The path is handed out only after the guard is passed; on a failure it stays empty and the
    // status is set.
    if (const auto status = pass_the_guard(QDir(folder.path).filePath(access::kPasswordFileName)))
        return {{}, status};
    return {folder.path, std::nullopt};
}

int answer_chart_request(const Request& asked) {
    const ChartRequest request = read_chart_request(asked);
    if (!request.ok()) {
        print_error(request.error);
        return kExitUsage;
    }
    // A name the library would refuse is refused before the password is asked.
    if (const QString problem = save_name_problem(asked); !problem.isEmpty()) {
        print_error(problem);
        return kExitUsage;
    }
    const GuardedFolder folder = enter_data_folder(asked.data_folder);
    if (folder.status) return *folder.status;
    // Saving comes before printing, so a failed save leaves standard output empty.
    if (const auto status = save_case(asked, request, folder.path)) return *status;
    return print_chart(asked.output, request);
}

int print_chart(const ChartOutput& output, const ChartRequest& request) {
    // Only the notes of the charts go to standard error; those of the solar-term chart are in the
    // JSON.
    for (const QString& note : request.charts.notes) print_error(note);
    if (output.json) {
        if (!print_bytes(chart_json_bytes(request, output.year))) return kExitFailure;
    } else if (output.paipan) {
        const document::ChartPaper paper =
            document::chart_paper(request.entry, request.charts, output.year);
        if (!print_bytes(document::chart_text(paper).toUtf8())) return kExitFailure;
    } else if (!print_line(engine::caption(request.charts.record.birth)) ||
               !print_line(engine::result_line(request.charts.record.chart))) {
        return kExitFailure;
    }
    // Reached only when the printing above succeeded; a failed write to standard output returns
    // before any report is made.
    return answer_report_request(output, request);
}
}  // namespace varnel::app
