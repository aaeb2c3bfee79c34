#include "app/case_request.h"

#include "app/command_line.h"
#include "app/options.h"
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

// The line and the status for a library that cannot take what was asked.
int unusable(const cases::Library& library) {
    print_error(library.problem());
    return kExitFailure;
}

int list_cases(const cases::Library& library) {
    for (const cases::Case& c : library.all()) {
        const engine::Charts chart = engine::charts_of({c.birth, c.sex});
        if (!print_line(QStringList{
                c.name, cases::birth_text(c.birth), c.sex ? engine::sex_text(*c.sex) : QString(),
                chart.ok() ? engine::result_line(chart.record.chart) : chart.error}
                            .join(u'\t')))
            return kExitFailure;
    }
    return kExitOk;
}

int show_case(const QCommandLineParser& parser, const cases::Library& library) {
    const QString name = parser.value(option::kCase);
    const auto found = library.find(name);
    if (!found) {
        print_error(cases::no_such_case(name));
        return kExitUsage;
    }
    ChartRequest request;
    request.entry = {found->birth, found->sex};
    request.charts = engine::charts_of(request.entry);
    // The birth was good when it was saved: a chart the program can no longer work out is its
    // failure, not the user's.
    if (!request.charts.ok()) {
        print_error(request.charts.error);
        return kExitFailure;
    }
    return print_chart(parser, request);
}

int delete_case(const QCommandLineParser& parser, cases::Library& library) {
    const QString name = parser.value(option::kDeleteCase);
    const auto found = library.find(name);
    if (!found) {
        print_error(cases::no_such_case(name));
        return kExitUsage;
    }
    if (const QString error = library.remove(found->id); !error.isEmpty()) {
        print_error(error);
        return kExitFailure;
    }
    return kExitOk;
}

int export_cases(const QCommandLineParser& parser, const cases::Library& library) {
    if (const QString error =
            cases::write_csv_file(parser.value(option::kExportCases), library.all());
        !error.isEmpty()) {
        print_error(error);
        return kExitUsage;
    }
    return kExitOk;
}

int import_cases(const QCommandLineParser& parser, cases::Library& library) {
    QString error;
    const QByteArray bytes = cases::read_file(parser.value(option::kImportCases), error);
    if (!error.isEmpty()) {
        print_error(error);
        return kExitUsage;
    }
    const cases::ImportOutcome outcome = cases::import_csv(library, bytes);
    const QStringList report = cases::import_report(outcome);
    if (!outcome.ok()) {
        print_error(report.first());
        return library.state() == cases::Library::State::Ready ? kExitUsage : kExitFailure;
    }
    // The count is the answer; each refused row is a problem of its own on standard error.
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
    return cases::name_problem(parser.value(option::kSaveCase));
}

std::optional<int> save_case(const QCommandLineParser& parser, const ChartRequest& request,
                             const QString& folder) {
    if (!parser.isSet(option::kSaveCase)) return std::nullopt;
    cases::Library library(folder);
    if (library.state() == cases::Library::State::Unusable) return unusable(library);
    cases::Case c;
    c.name = parser.value(option::kSaveCase);
    c.birth = request.entry.birth;
    c.sex = request.entry.sex;
    c.note = parser.value(option::kNote);
    // A taken name is a mistake on the command line; a library that cannot be written is not.
    if (library.state() == cases::Library::State::Ready && library.find(c.name)) {
        print_error(cases::duplicate_name(cases::normal_name(c.name)));
        return kExitUsage;
    }
    if (const QString error = library.save(c); !error.isEmpty()) {
        print_error(error);
        return kExitFailure;
    }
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
    if (library.state() == cases::Library::State::Unusable) return unusable(library);
    if (parser.isSet(option::kCases)) return list_cases(library);
    if (parser.isSet(option::kCase)) return show_case(parser, library);
    if (parser.isSet(option::kDeleteCase)) return delete_case(parser, library);
    if (parser.isSet(option::kExportCases)) return export_cases(parser, library);
    return import_cases(parser, library);
}
}  // namespace varnel::app
