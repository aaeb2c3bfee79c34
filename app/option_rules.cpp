#include "app/option_rules.h"

#include <QStringList>

#include "app/options.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
using namespace option;

// The requests of the case library.
const QStringList kLibrary = {kCases,   kCase,      kDeleteCase,   kExportCases, kImportCases,
                              kTagCase, kFindCases, kRechargeCase, kBackupCases, kRestoreCases};
// The library's requests but the one that shows a case's chart.
const QStringList kLibraryWithoutChart = [] {
    QStringList requests = kLibrary;
    requests.removeOne(kCase);
    return requests;
}();
// A birth given here, and the requests that give one.
const QStringList kBirths = {kLunar, kGregorian};
const QStringList kCharts = {kLunar, kGregorian, kCase};
const QStringList kReading = {kReport, kPdf, kText};

enum class Test {
    MoreThanOne,  // two or more of `options` are given
    Together,     // one of `options` is given with one of `others`
    Without,      // one of `options` is given and none of `others`
};

// In a line, {given} stands for the options of the rule that were given (joined with 、),
// {first} for the first of them, {other} for the first of the others given.
struct Rule {
    Test test;
    QStringList options;
    QStringList others;
    QString line;
};

// Which requests and options go together: the first rule broken is the one told, so a rule
// about requests comes before the rules about the options of each. A new request joins the lists
// above and the rules of the requests it cannot go with; a new option gets the rule of where it
// belongs.
const QList<Rule>& rules() {
    static const QList<Rule> table = {
        {Test::MoreThanOne,
         {kDataDir, kUserData},
         {},
         u"--data-dir 和 --user-data 只能用其中一个。"_s},
        {Test::MoreThanOne, kLibrary, {}, u"{given} 只能用其中一个。"_s},
        {Test::Without,
         {kCasesServer},
         kLibrary + QStringList{kSaveCase},
         u"--cases-server 只能与命例库的请求或 --save-case 一起用。"_s},
        // A server's library is copied and put back by the server's own tools.
        {Test::Together,
         {kCasesServer},
         {kBackupCases, kRestoreCases},
         u"{other} 不能与 --cases-server 一起用：服务器上的命例库请用 PostgreSQL 的 pg_dump "
         u"备份、pg_restore 恢复。"_s},
        // The times of four pillars: no birth, no folder, nothing but the conventions and JSON.
        {Test::Together,
         {kFindPillars},
         kBirths + kLibrary + kReading +
             QStringList{kPeriod, kLeap, kZone, kLongitude, kSex, kSaveCase, kNote, kSolarTerms,
                         kDataDir, kUserData},
         u"--find-pillars 不能与 {other} 一起用。"_s},
        {Test::Together,
         {kLunar, kPeriod, kLeap, kGregorian, kZone, kLongitude, kSex, kSaveCase, kNote,
          kSolarTerms},
         kLibrary,
         u"{first} 不能与 {other} 一起用。"_s},
        {Test::Together,
         {kSolarTerms},
         kBirths + kReading + QStringList{kJson, kYear, kPaipan},
         u"--solar-terms 只能单独使用。"_s},
        // The terms of a year are the same in every folder, and no password guards them.
        {Test::Together,
         {kDataDir, kUserData},
         {kSolarTerms},
         u"{first} 不能与 {other} 一起用。"_s},
        {Test::MoreThanOne, {kJson, kReport}, {}, u"--json 和 --report 只能用其中一个。"_s},
        // The text of the chart stands in place of the two lines, as the JSON does.
        {Test::MoreThanOne, {kPaipan, kJson, kReport}, {}, u"{given} 只能用其中一个。"_s},
        {Test::Together,
         {kPaipan, kYear},
         kLibraryWithoutChart,
         u"{first} 不能与 {other} 一起用。"_s},
        {Test::Without,
         {kPaipan, kYear},
         kCharts,
         u"{first} 需要 --lunar、--gregorian 或 --case 给出出生时间。"_s},
        // A year in question shows only in the JSON and in the text of the chart.
        {Test::Without, {kYear}, {kJson, kPaipan}, u"--year 只能与 --json 或 --paipan 一起用。"_s},
        {Test::Together, kReading + QStringList{kJson}, kLibraryWithoutChart,
         u"--report、--pdf、--text 和 --json 只能与 --case 一起用，不能与 {other} 一起用。"_s},
        {Test::Without,
         {kSex, kJson},
         kCharts + QStringList{kFindPillars},
         u"--sex 和 --json 需要 --lunar 或 --gregorian 给出出生时间。"_s},
        {Test::MoreThanOne, kBirths, {}, u"--lunar 和 --gregorian 只能用其中一个。"_s},
        {Test::Without, {kLunar}, {kPeriod}, u"--lunar 需要用 --period 给出时辰。"_s},
        {Test::Without,
         {kPeriod, kLeap},
         {kLunar},
         u"--period 和 --leap 只能与 --lunar 一起用。"_s},
        {Test::Without, kReading, kCharts,
         u"--report、--pdf 和 --text 需要 --lunar 或 --gregorian 给出出生时间。"_s},
        {Test::Without,
         {kZone, kLongitude},
         {kGregorian},
         u"--zone 和 --longitude 只能与 --gregorian 一起用。"_s},
        {Test::Without,
         {kSaveCase},
         kBirths,
         u"--save-case 需要 --lunar 或 --gregorian 给出出生时间。"_s},
        {Test::Without, {kNote}, {kSaveCase}, u"--note 只能与 --save-case 一起用。"_s},
        {Test::Without,
         {kTags},
         {kSaveCase, kTagCase},
         u"--tags 只能与 --save-case 或 --tag-case 一起用。"_s},
        {Test::Without, {kTagCase}, {kTags}, u"--tag-case 需要用 --tags 给出标签。"_s},
        {Test::Without, {kChanged}, {kCases}, u"--changed 只能与 --cases 一起用。"_s},
        {Test::Without,
         {kZiHour, kQiyun},
         kCharts + QStringList{kFindPillars},
         u"{first} 只能与 --lunar、--gregorian、--case 或 --find-pillars 一起用。"_s},
        {Test::Without,
         {kSkipExisting},
         {kImportCases},
         u"--skip-existing 只能与 --import-cases 一起用。"_s},
        // The sex turns only the luck pillars, which only the JSON and the text of the chart show,
        // and a saved case keeps.
        {Test::Without,
         {kSex},
         {kJson, kPaipan, kSaveCase},
         u"--sex 只能与 --json、--paipan 或 --save-case 一起用。"_s},
    };
    return table;
}

QStringList given_of(const QStringList& names, const QSet<QString>& given) {
    QStringList found;
    for (const QString& name : names) {
        if (given.contains(name)) found.append(u"--"_s + name);
    }
    return found;
}

bool broken(const Rule& rule, const QStringList& options, const QStringList& others) {
    switch (rule.test) {
        case Test::MoreThanOne:
            return options.size() > 1;
        case Test::Together:
            return !options.isEmpty() && !others.isEmpty();
        case Test::Without:
            return !options.isEmpty() && others.isEmpty();
    }
    return false;
}
}  // namespace

const QList<std::pair<QString, Action>>& request_options() {
    static const QList<std::pair<QString, Action>> table = {
        {kLunar, Action::Chart},
        {kGregorian, Action::Chart},
        {kSolarTerms, Action::SolarTerms},
        {kCases, Action::ListCases},
        {kCase, Action::ShowCase},
        {kDeleteCase, Action::DeleteCase},
        {kExportCases, Action::ExportCases},
        {kImportCases, Action::ImportCases},
        {kTagCase, Action::TagCase},
        {kFindCases, Action::FindCases},
        {kRechargeCase, Action::RechargeCase},
        {kBackupCases, Action::BackupCases},
        {kRestoreCases, Action::RestoreCases},
        {kFindPillars, Action::FindPillars},
    };
    return table;
}

QString clash_line(const QSet<QString>& given) {
    for (const Rule& rule : rules()) {
        const QStringList options = given_of(rule.options, given);
        const QStringList others = given_of(rule.others, given);
        if (!broken(rule, options, others)) continue;
        return QString(rule.line)
            .replace(u"{given}"_s, options.join(u'、'))
            .replace(u"{first}"_s, options.value(0))
            .replace(u"{other}"_s, others.value(0));
    }
    return {};
}

Action action_of(const QSet<QString>& given) {
    for (const auto& [name, action] : request_options()) {
        if (given.contains(name)) return action;
    }
    return Action::Windows;
}
}  // namespace varnel::app
