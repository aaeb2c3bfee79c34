#include "app/case_request.h"

#include "app/command_line.h"
#include "app/logging.h"
#include "app/options.h"
#include "app/output_path.h"
#include "app/report_request.h"
#include "cases/csv.h"
#include "cases/library.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
const QStringList& library_options() {
    static const QStringList names = {option::kCases, option::kCase, option::kDeleteCase,
                                      option::kExportCases, option::kImportCases};
    return names;
}

// What the library's requests cannot go with: a birth of the command line, and for all but
// --case the reading and the JSON.
QString misplaced_case_option(const QCommandLineParser& parser) {
    QStringList asked;
    for (const QString& name : library_options()) {
        if (parser.isSet(name)) asked.append(u"--"_s + name);
    }
    if (asked.size() > 1) return u"%1 只能用其中一个。"_s.arg(asked.join(u"、"_s));
    for (const QString& name : {option::kLunar, option::kPeriod, option::kLeap, option::kGregorian,
                                option::kZone, option::kLongitude, option::kSex, option::kSaveCase,
                                option::kNote, option::kSolarTerms}) {
        if (parser.isSet(name)) return u"--%1 不能与 %2 一起用。"_s.arg(name, asked.first());
    }
    if (parser.isSet(option::kJson) && parser.isSet(option::kReport))
        return u"--%1 和 --%2 只能用其中一个。"_s.arg(option::kJson, option::kReport);
    if (!parser.isSet(option::kCase) && (asks_for_report(parser) || parser.isSet(option::kJson)))
        return u"--%1、--%2、--%3 和 --%4 只能与 --%5 一起用，不能与 %6 一起用。"_s.arg(
            option::kReport, option::kPdf, option::kText, option::kJson, option::kCase,
            asked.first());
    return {};
}

// The status of a failure, as the manual lists them: a mistake of the command line (a name, a
// file named there) is 2, a library that cannot do what was asked is 1.
int status_of(const cases::Error& error) {
    using Kind = cases::Error::Kind;
    switch (error.kind) {
        case Kind::NameRefused:
        case Kind::NameTaken:
        case Kind::NoSuchCase:
        case Kind::BadFile:
        case Kind::FileFailed:
        case Kind::BadText:
            return kExitUsage;
        case Kind::Unreadable:
        case Kind::Newer:
        case Kind::Foreign:
        case Kind::ReadOnly:
        case Kind::DiskFull:
        case Kind::Busy:
        case Kind::NoDriver:
        case Kind::WriteFailed:
            break;
    }
    return kExitFailure;
}

// The line and the status of a failure.
int fail(const cases::Error& error) {
    qCInfo(logging).noquote() << "case request failed, kind" << int(error.kind) << "--"
                              << error.message;
    print_error(error.message);
    return status_of(error);
}

int list_cases(cases::Library& library) {
    const auto all = library.all();
    if (!all) return fail(all.error());
    for (const cases::Case& c : *all) {
        const cases::CaseChart chart = cases::chart_of(c.birth);
        if (!print_line(QStringList{
                c.name, cases::birth_text(c.birth), c.sex ? engine::sex_text(*c.sex) : QString(),
                chart.ok() ? engine::result_line(chart.record.chart) : chart.error}
                            .join(u'\t')))
            return kExitFailure;
    }
    return kExitOk;
}

int show_case(const QCommandLineParser& parser, cases::Library& library) {
    const auto found = library.find(parser.value(option::kCase));
    if (!found) return fail(found.error());
    const cases::CaseChart chart = cases::chart_of(found->birth);
    if (!chart.ok()) {
        print_error(chart.error);
        return kExitUsage;
    }
    ChartRequest request;
    request.record = chart.record;
    std::optional<engine::SolarTermBirth> birth;
    if (const auto* moment = std::get_if<engine::BirthMoment>(&found->birth)) {
        request.moment = *moment;
        birth = engine::solar_term_birth(*moment);
    } else {
        birth = engine::solar_term_birth(chart.record.birth);
    }
    request.sex = found->sex;
    request.notes = chart.notes;
    if (birth) request.solar_term_chart = engine::solar_term_chart_of(*birth, request.sex);
    return print_chart(parser, request);
}

int delete_case(const QCommandLineParser& parser, cases::Library& library) {
    const auto found = library.find(parser.value(option::kDeleteCase));
    if (!found) return fail(found.error());
    if (const auto error = library.remove(found->id)) return fail(*error);
    return kExitOk;
}

int export_cases(const QCommandLineParser& parser, cases::Library& library) {
    // A library that cannot be read leaves the file as it was.
    const auto all = library.all();
    if (!all) return fail(all.error());
    const QString path = parser.value(option::kExportCases);
    if (is_standard_output(path))
        return print_bytes(cases::cases_csv(*all)) ? kExitOk : kExitFailure;
    if (const auto error = cases::write_csv_file(path, *all)) return fail(*error);
    return kExitOk;
}

int import_cases(const QCommandLineParser& parser, cases::Library& library) {
    const cases::ImportOutcome outcome =
        cases::import_csv_file(library, parser.value(option::kImportCases));
    if (!outcome.ok()) return fail(*outcome.error);
    // The count is the answer; each refused row is a problem of its own on standard error.
    const QStringList report = cases::import_report(outcome);
    if (!print_line(report.first())) return kExitFailure;
    for (const QString& line : report.mid(1)) print_error(line);
    return kExitOk;
}
}  // namespace

bool asks_for_cases(const QCommandLineParser& parser) {
    for (const QString& name : library_options()) {
        if (parser.isSet(name)) return true;
    }
    return false;
}

QString misplaced_save_option(const QCommandLineParser& parser) {
    if (parser.isSet(option::kNote) && !parser.isSet(option::kSaveCase))
        return u"--%1 只能与 --%2 一起用。"_s.arg(option::kNote, option::kSaveCase);
    return {};
}

QString save_name_problem(const QCommandLineParser& parser) {
    if (!parser.isSet(option::kSaveCase)) return {};
    return cases::message_of(cases::name_problem(parser.value(option::kSaveCase)));
}

std::optional<int> save_case(const QCommandLineParser& parser, const ChartRequest& request,
                             const QString& folder) {
    if (!parser.isSet(option::kSaveCase)) return std::nullopt;
    cases::Library library(folder);
    if (const auto& problem = library.problem()) return fail(*problem);
    cases::Case c;
    c.name = parser.value(option::kSaveCase);
    if (request.moment)
        c.birth = *request.moment;
    else
        c.birth = request.record.birth;
    c.sex = request.sex;
    c.note = parser.value(option::kNote);
    // A taken name is a mistake on the command line (status 2) however the save learns of it;
    // a library that cannot be written is not.
    if (const auto error = library.save(c)) return fail(*error);
    return std::nullopt;
}

int answer_case_request(const QCommandLineParser& parser) {
    if (const QString misplaced = misplaced_case_option(parser); !misplaced.isEmpty()) {
        print_error(misplaced);
        return kExitUsage;
    }
    const GuardedFolder folder = enter_data_folder(parser);
    if (folder.status) return *folder.status;
    cases::Library library(folder.path);
    if (const auto& problem = library.problem()) return fail(*problem);
    if (parser.isSet(option::kCases)) return list_cases(library);
    if (parser.isSet(option::kCase)) return show_case(parser, library);
    if (parser.isSet(option::kDeleteCase)) return delete_case(parser, library);
    if (parser.isSet(option::kExportCases)) return export_cases(parser, library);
    return import_cases(parser, library);
}
}  // namespace varnel::app
