#include "app/case_request.h"

#include "app/command_line.h"
#include "cases/csv.h"
#include "cases/library.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
// The line and the status for a library that cannot take what was asked.
int unusable(const cases::Library& library) {
    print_error(library.problem());
    return kExitFailure;
}

int list_cases(const cases::Library& library) {
    for (const cases::Case& c : library.all()) {
        const cases::CaseChart chart = cases::chart_of(c.birth);
        if (!print_line(QStringList{
                c.name, cases::birth_text(c.birth), c.sex ? engine::sex_text(*c.sex) : QString(),
                chart.ok() ? engine::result_line(chart.record.chart) : chart.error}
                            .join(u'\t')))
            return kExitFailure;
    }
    return kExitOk;
}

int show_case(const Request& asked, const cases::Library& library) {
    const QString& name = asked.case_name;
    const auto found = library.find(name);
    if (!found) {
        print_error(cases::no_such_case(name));
        return kExitUsage;
    }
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
    return print_chart(asked.output, request);
}

int delete_case(const Request& asked, cases::Library& library) {
    const QString& name = asked.case_name;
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

int export_cases(const Request& asked, const cases::Library& library) {
    if (const QString error = cases::write_csv_file(asked.file, library.all()); !error.isEmpty()) {
        print_error(error);
        return kExitUsage;
    }
    return kExitOk;
}

int import_cases(const Request& asked, cases::Library& library) {
    QString error;
    const QByteArray bytes = cases::read_file(asked.file, error);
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

QString save_name_problem(const Request& asked) {
    if (!asked.save) return {};
    return cases::name_problem(asked.save->name);
}

std::optional<int> save_case(const Request& asked, const ChartRequest& request,
                             const QString& folder) {
    if (!asked.save) return std::nullopt;
    cases::Library library(folder);
    if (library.state() == cases::Library::State::Unusable) return unusable(library);
    cases::Case c;
    c.name = asked.save->name;
    if (request.moment)
        c.birth = *request.moment;
    else
        c.birth = request.record.birth;
    c.sex = request.sex;
    c.note = asked.save->note;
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

int answer_case_request(const Request& asked) {
    const GuardedFolder folder = enter_data_folder(asked.data_folder);
    if (folder.status) return *folder.status;
    cases::Library library(folder.path);
    if (library.state() == cases::Library::State::Unusable) return unusable(library);
    switch (asked.action) {
        case Action::ListCases:
            return list_cases(library);
        case Action::ShowCase:
            return show_case(asked, library);
        case Action::DeleteCase:
            return delete_case(asked, library);
        case Action::ExportCases:
            return export_cases(asked, library);
        case Action::ImportCases:
            return import_cases(asked, library);
        case Action::Windows:
        case Action::Chart:
        case Action::SolarTerms:
            break;
    }
    return kExitFailure;  // not a request of the library
}
}  // namespace varnel::app
