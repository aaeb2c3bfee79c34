#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "app/data_folder.h"
#include "engine/calendar/sex.h"
#include "engine/charts.h"
#include "engine/solar_chart/conventions.h"
#include "engine/solar_chart/four_pillars.h"

namespace varnel::app {
// What the command line asks the program to do. Each is chosen by one option of its own (the
// chart by --lunar or --gregorian), and no two go together.
enum class Action {
    Windows,       // no request: the windows
    Chart,         // --lunar or --gregorian
    SolarTerms,    // --solar-terms
    ListCases,     // --cases
    ShowCase,      // --case
    DeleteCase,    // --delete-case
    ExportCases,   // --export-cases
    ImportCases,   // --import-cases
    TagCase,       // --tag-case
    FindCases,     // --find-cases
    RechargeCase,  // --recharge-case
    BackupCases,   // --backup-cases
    RestoreCases,  // --restore-cases
    FindPillars,   // --find-pillars
};

// How a chart is given, on its own or from a case: the two lines, each reading asked for after
// them, or the JSON in their place.
struct ChartOutput {
    bool json = false;            // --json
    bool report = false;          // --report: the reading on standard output
    std::optional<QString> pdf;   // --pdf FILE
    std::optional<QString> text;  // --text FILE
    bool paipan = false;          // --paipan: the whole chart as text in place of the two lines
    std::optional<int> year;      // --year Y: the year in question, in the JSON and the text

    bool reading() const { return report || pdf || text; }
    // Only the PDF paints: faces and the PDF writer need a QGuiApplication (offscreen).
    bool paints() const { return pdf.has_value(); }
};

// --zi-hour and --qiyun, each only where given: a case keeps its own conventions for the rest.
struct ConventionsAsked {
    std::optional<engine::ZiHour> zi_hour;
    std::optional<engine::QiYun> qiyun;

    engine::Conventions over(engine::Conventions base) const {
        if (zi_hour) base.zi_hour = *zi_hour;
        if (qiyun) base.qiyun = *qiyun;
        return base;
    }
};

// --save-case NAME with its --note and --tags.
struct SaveCase {
    QString name;
    QString note;
    QStringList tags;
};

// Everything the command line says, read and checked once; the options of each request are
// filled only for that request.
struct Request {
    Action action = Action::Windows;
    FolderChoice data_folder;  // --data-dir or --user-data: where the password file is

    // Chart
    engine::Birth birth;  // the lunar picks, or a Gregorian clock time with its zone and place
    std::optional<engine::Sex> sex;  // --sex, which only the JSON and a saved case use
    std::optional<SaveCase> save;
    // Chart, ShowCase and FindPillars: a new chart by the defaults but where given, a case's by
    // its own but where given
    ConventionsAsked conventions;
    // Chart and ShowCase; the JSON of FindPillars
    ChartOutput output;
    // FindPillars: year, month, day and hour
    engine::FourPillars pillars{};
    // SolarTerms: the year as typed, read where its range is known
    QString year;
    // ShowCase, DeleteCase, TagCase and RechargeCase: the case's name; ExportCases and
    // ImportCases: the CSV file; BackupCases and RestoreCases: the copy of the library
    QString case_name;
    QString file;
    QStringList tags;      // TagCase: the case's tags from now on, none to clear them
    QString query;         // FindCases
    bool changed = false;  // ListCases: only the cases today's program reads otherwise
    // ImportCases: rows of names the library has are skipped and counted (--skip-existing)
    bool skip_existing = false;
};
}  // namespace varnel::app
