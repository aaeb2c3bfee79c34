#include "app/chart_request.h"

#include <QDir>

#include "access/guard.h"
#include "access/password_file.h"
#include "app/case_request.h"
#include "app/chart_json.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/options.h"
#include "app/password_prompt.h"
#include "app/report_request.h"
#include "app/solar_terms_request.h"
#include "engine/calendar/birth_input.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
const QString kPasswordPrompt = u"请输入密码："_s;
const QString kWrongPassword = u"密码输入错误！"_s;

ChartRequest refused(const QString& error) {
    ChartRequest request;
    request.error = error;
    return request;
}

// Options that belong to the other kind of request, or to none without their main option.
QString misplaced_option(const QCommandLineParser& parser) {
    const bool lunar = parser.isSet(option::kLunar);
    const bool gregorian = parser.isSet(option::kGregorian);
    if (parser.isSet(option::kSolarTerms) &&
        (lunar || gregorian || asks_for_report(parser) || parser.isSet(option::kJson)))
        return u"--%1 只能单独使用。"_s.arg(option::kSolarTerms);
    if (parser.isSet(option::kJson) && parser.isSet(option::kReport))
        return u"--%1 和 --%2 只能用其中一个。"_s.arg(option::kJson, option::kReport);
    if (!lunar && !gregorian && (parser.isSet(option::kSex) || parser.isSet(option::kJson)))
        return u"--%1 和 --%2 需要 --%3 或 --%4 给出出生时间。"_s.arg(
            option::kSex, option::kJson, option::kLunar, option::kGregorian);
    if (lunar && gregorian)
        return u"--%1 和 --%2 只能用其中一个。"_s.arg(option::kLunar, option::kGregorian);
    if (lunar && !parser.isSet(option::kPeriod))
        return u"--%1 需要用 --%2 给出时辰。"_s.arg(option::kLunar, option::kPeriod);
    if (!lunar && (parser.isSet(option::kPeriod) || parser.isSet(option::kLeap)))
        return u"--%1 和 --%2 只能与 --%3 一起用。"_s.arg(option::kPeriod, option::kLeap,
                                                          option::kLunar);
    if (!lunar && !gregorian && asks_for_report(parser))
        return u"--%1、--%2 和 --%3 需要 --%4 或 --%5 给出出生时间。"_s.arg(
            option::kReport, option::kPdf, option::kText, option::kLunar, option::kGregorian);
    if (!gregorian && (parser.isSet(option::kZone) || parser.isSet(option::kLongitude)))
        return u"--%1 和 --%2 只能与 --%3 一起用。"_s.arg(option::kZone, option::kLongitude,
                                                          option::kGregorian);
    if (!lunar && !gregorian && parser.isSet(option::kSaveCase))
        return u"--%1 需要 --%2 或 --%3 给出出生时间。"_s.arg(option::kSaveCase, option::kLunar,
                                                              option::kGregorian);
    return misplaced_save_option(parser);
}
}  // namespace

bool asks_for_chart(const QCommandLineParser& parser) {
    for (const QString& name : {option::kLunar, option::kPeriod, option::kLeap, option::kGregorian,
                                option::kZone, option::kLongitude, option::kSex, option::kJson,
                                option::kSolarTerms, option::kSaveCase, option::kNote}) {
        if (parser.isSet(name)) return true;
    }
    // A report is of a chart: without one it is refused like a chart option on its own. A saved
    // case is a chart too.
    return asks_for_report(parser) || asks_for_cases(parser);
}

ChartRequest read_chart_request(const QCommandLineParser& parser) {
    if (const QString misplaced = misplaced_option(parser); !misplaced.isEmpty())
        return refused(misplaced);
    ChartRequest request;
    if (parser.isSet(option::kSex)) {
        request.entry.sex = engine::sex_from_text(parser.value(option::kSex));
        if (!request.entry.sex)
            return refused(u"性别“%1”不对，--%2 只能是“男”或“女”！"_s.arg(
                parser.value(option::kSex), option::kSex));
    }
    if (parser.isSet(option::kLunar)) {
        const engine::LunarInput input = engine::lunar_picks_from_text(
            parser.value(option::kLunar), parser.value(option::kPeriod),
            parser.isSet(option::kLeap));
        if (!input.ok()) return refused(input.error);
        request.entry.birth = input.picks;
    } else {
        const QString zone = parser.isSet(option::kZone)
                                 ? parser.value(option::kZone)
                                 : QString::fromLatin1(engine::kDefaultZone);
        const engine::MomentInput input = engine::birth_moment_from_text(
            parser.value(option::kGregorian), zone, parser.value(option::kLongitude));
        if (!input.ok()) return refused(input.error);
        request.entry.birth = input.moment;
    }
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
    print_error(kWrongPassword);
    return kExitWrongPassword;
}
}  // namespace

GuardedFolder enter_data_folder(const QCommandLineParser& parser) {
    const DataFolder folder = choose_data_folder(parser);
    if (folder.path.isEmpty()) {
        print_error(folder.error);
        return {{}, kExitFailure};
    }
    if (const auto status = pass_the_guard(QDir(folder.path).filePath(access::kPasswordFileName)))
        return {{}, status};
    return {folder.path, std::nullopt};
}

int answer_chart_request(const QCommandLineParser& parser) {
    // Only the calendar: nothing of a birth, so no password either.
    if (parser.isSet(option::kSolarTerms) && misplaced_option(parser).isEmpty())
        return answer_solar_terms_request(parser.value(option::kSolarTerms));
    if (asks_for_cases(parser)) return answer_case_request(parser);
    const ChartRequest request = read_chart_request(parser);
    if (!request.ok()) {
        print_error(request.error);
        return kExitUsage;
    }
    // A name the library would refuse is refused before the password is asked.
    if (const QString problem = save_name_problem(parser); !problem.isEmpty()) {
        print_error(problem);
        return kExitUsage;
    }
    const GuardedFolder folder = enter_data_folder(parser);
    if (folder.status) return *folder.status;
    if (const auto status = save_case(parser, request, folder.path)) return *status;
    return print_chart(parser, request);
}

int print_chart(const QCommandLineParser& parser, const ChartRequest& request) {
    for (const QString& note : request.charts.notes) print_error(note);
    if (parser.isSet(option::kJson)) {
        if (!print_bytes(chart_json_bytes(request))) return kExitFailure;
    } else if (!print_line(engine::caption(request.charts.record.birth)) ||
               !print_line(engine::result_line(request.charts.record.chart))) {
        return kExitFailure;
    }
    return answer_report_request(parser, request);
}
}  // namespace varnel::app
