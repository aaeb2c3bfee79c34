#include "app/case_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "app/command_line.h"
#include "app/logging.h"
#include "app/output_path.h"
#include "cases/case_row.h"
#include "cases/csv.h"
#include "cases/library.h"
#include "cases/saved_chart.h"
#include "cases/tags.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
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
        case Kind::BackupFailed:
        case Kind::Stale:
        case Kind::ReadOnly:
        case Kind::DiskFull:
        case Kind::Busy:
        case Kind::Unreachable:
        case Kind::LoginRefused:
        case Kind::NoDriver:
        case Kind::WriteFailed:
        case Kind::Cancelled:  // never asked on the command line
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

// One line a case: name, birth, sex, the main window's result line, tags. With `changed`, only
// the cases today's program charts otherwise than they were saved.
int print_cases(const QList<cases::Case>& found, bool changed = false) {
    // Written a piece at a time: a write and a flush for each of 10,000 lines was a tenth of
    // the listing. Each line goes straight into the piece, made into UTF-8 once it is full.
    constexpr qsizetype kPiece = 32 * 1024;
    QString piece;
    piece.reserve(kPiece + 1024);
    for (const cases::Case& c : found) {
        // Both charts only to tell a change; the line shows the main window's.
        QString result;
        if (changed) {
            const engine::Charts charts = engine::charts_of(cases::entry_of(c));
            if (!cases::change_since_saved(c, charts)) continue;
            result = charts.ok() ? engine::result_line(charts.record.chart) : charts.error;
        } else {
            const engine::MainChart chart = engine::main_chart_of(cases::entry_of(c));
            result = chart.ok() ? engine::result_line(chart.record.chart) : chart.error;
        }
        piece += c.name;
        piece += u'\t';
        piece += cases::birth_text(c.birth);
        piece += u'\t';
        if (c.sex) piece += engine::sex_text(*c.sex);
        piece += u'\t';
        piece += result;
        piece += u'\t';
        piece += cases::tags_text(c.tags);
        piece += u'\n';
        if (piece.size() >= kPiece) {
            if (!print_bytes(piece.toUtf8())) return kExitFailure;
            piece.resize(0);
        }
    }
    return piece.isEmpty() || print_bytes(piece.toUtf8()) ? kExitOk : kExitFailure;
}

int list_cases(const Request& asked, cases::Library& library) {
    // A line shows the name, the birth, the sex and the tags; a change is told by the saved
    // chart and the conventions too.
    using cases::Column;
    QList<Column> shown{Column::Name, Column::Sex, Column::Tags};
    shown.append(QList<Column>(cases::kBirthColumns.begin(), cases::kBirthColumns.end()));
    const auto all = asked.changed ? library.all() : library.all(shown);
    if (!all) return fail(all.error());
    return print_cases(*all, asked.changed);
}

int find_cases(const Request& asked, cases::Library& library) {
    const auto words = cases::search_words(asked.query);
    if (!words) return fail(words.error());
    const auto found = library.search(*words);
    if (!found) return fail(found.error());
    return print_cases(*found);
}

int tag_case(const Request& asked, cases::Library& library) {
    const auto found = library.find(asked.case_name);
    if (!found) return fail(found.error());
    if (const auto error = library.set_tags(found->id, asked.tags, found->revision))
        return fail(*error);
    return kExitOk;
}

int recharge_case(const Request& asked, cases::Library& library) {
    const auto found = library.find(asked.case_name);
    if (!found) return fail(found.error());
    if (const auto error = library.recharge(*found)) return fail(*error);
    return kExitOk;
}

int back_up_cases(const Request& asked, cases::Library& library) {
    const auto copied = library.back_up(asked.file);
    if (!copied) return fail(copied.error());
    return print_line(cases::backup_line(*copied, asked.file)) ? kExitOk : kExitFailure;
}

int restore_cases(const Request& asked, cases::Library& library) {
    const auto restored = library.restore(asked.file);
    if (!restored) return fail(restored.error());
    return print_line(cases::restore_line(*restored, asked.file, library.before_restore_path()))
               ? kExitOk
               : kExitFailure;
}

QJsonValue reading_json(const cases::ChartReading& reading) {
    QJsonValue luck_start;  // null without a sex
    if (!reading.luck_start.isEmpty())
        luck_start = QJsonDocument::fromJson(reading.luck_start.toUtf8()).object();
    QJsonArray pillars;
    for (const QString& pillar : reading.pillars) pillars.append(pillar);
    return QJsonObject{{u"pillars"_s, pillars}, {u"luck_start"_s, luck_start}};
}

QJsonValue change_json(const std::optional<cases::ChartChange>& change) {
    if (!change) return QJsonValue::Null;
    return QJsonObject{{u"version"_s, change->version},
                       {u"before"_s, reading_json(change->before)},
                       {u"now"_s, reading_json(change->now)}};
}

int show_case(const Request& asked, cases::Library& library) {
    const auto found = library.find(asked.case_name);
    if (!found) return fail(found.error());
    ChartRequest request;
    request.entry = cases::entry_of(*found);
    // --zi-hour and --qiyun show the case by another convention for once; the case stays as saved.
    request.entry.conventions = asked.conventions.over(request.entry.conventions);
    request.charts = engine::charts_of(request.entry);
    // The birth was good when it was saved: a chart the program can no longer work out is its
    // failure, not the user's.
    if (!request.charts.ok()) {
        print_error(request.charts.error);
        return kExitFailure;
    }
    // Told, never mended: the case keeps its saved chart until it is recharted.
    const auto change = cases::change_since_saved(*found, request.charts);
    if (change) {
        request.change_line = cases::change_line(*change);
        print_error(request.change_line);
    }
    request.of_case = {{u"tags"_s, QJsonArray::fromStringList(found->tags)},
                       {u"changed_since_saved"_s, change_json(change)}};
    return print_chart(asked.output, request);
}

int delete_case(const Request& asked, cases::Library& library) {
    const auto found = library.find(asked.case_name);
    if (!found) return fail(found.error());
    if (const auto error = library.remove(found->id)) return fail(*error);
    return kExitOk;
}

int export_cases(const Request& asked, cases::Library& library) {
    // A library that cannot be read leaves the file as it was.
    const auto all = library.all();
    if (!all) return fail(all.error());
    if (is_standard_output(asked.file))
        return print_bytes(cases::cases_csv(*all)) ? kExitOk : kExitFailure;
    if (const auto error = cases::write_csv_file(asked.file, *all)) return fail(*error);
    return kExitOk;
}

int import_cases(const Request& asked, cases::Library& library) {
    const cases::ImportOutcome outcome = cases::import_csv_file(
        library, asked.file,
        asked.skip_existing ? cases::TakenNames::Skip : cases::TakenNames::Refuse);
    if (!outcome.ok()) return fail(*outcome.error);
    const QStringList report = cases::import_report(outcome);
    // The count is the answer; each refused row is a problem of its own on standard error.
    if (!print_line(report.first())) return kExitFailure;
    for (const QString& line : report.mid(1)) print_error(line);
    return kExitOk;
}

// The library of the data folder, or of the server --cases-server names.
std::unique_ptr<cases::Library> open_library(const Request& asked, const QString& folder) {
    if (asked.cases_server.isEmpty()) return std::make_unique<cases::Library>(folder);
    return std::make_unique<cases::Library>(cases::Library::Server{asked.cases_server});
}
}  // namespace

QString save_name_problem(const Request& asked) {
    if (!asked.save) return {};
    return cases::message_of(cases::name_problem(asked.save->name));
}

std::optional<int> save_case(const Request& asked, const ChartRequest& request,
                             const QString& folder) {
    if (!asked.save) return std::nullopt;
    const auto library = open_library(asked, folder);
    if (const auto& problem = library->problem()) return fail(*problem);
    cases::Case c;
    c.name = asked.save->name;
    c.birth = request.entry.birth;
    c.sex = request.entry.sex;
    c.note = asked.save->note;
    c.tags = asked.save->tags;
    // Saved with the conventions it was charted by, so that it opens as it was shown.
    cases::set_conventions(c, request.entry.conventions);
    // A taken name is a mistake on the command line (status 2) however the save learns of it;
    // a library that cannot be written is not.
    if (const auto error = library->save(c)) return fail(*error);
    return std::nullopt;
}

int answer_case_request(const Request& asked) {
    const GuardedFolder folder = enter_data_folder(asked.data_folder);
    if (folder.status) return *folder.status;
    const auto owned = open_library(asked, folder.path);
    cases::Library& library = *owned;
    if (const auto& problem = library.problem()) return fail(*problem);
    switch (asked.action) {
        case Action::ListCases:
            return list_cases(asked, library);
        case Action::FindCases:
            return find_cases(asked, library);
        case Action::TagCase:
            return tag_case(asked, library);
        case Action::RechargeCase:
            return recharge_case(asked, library);
        case Action::BackupCases:
            return back_up_cases(asked, library);
        case Action::RestoreCases:
            return restore_cases(asked, library);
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
        case Action::FindPillars:
            break;
    }
    return kExitFailure;  // not a request of the library
}
}  // namespace varnel::app
