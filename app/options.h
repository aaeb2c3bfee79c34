#pragma once
#include <QString>

namespace varnel::app::option {
// Names of the long options, shared by the option table and the code that reads them.
inline const QString kHelp = QStringLiteral("help");
inline const QString kVersion = QStringLiteral("version");
inline const QString kDataDir = QStringLiteral("data-dir");
inline const QString kUserData = QStringLiteral("user-data");
// A chart on the console, from a lunar date and period or from a Gregorian moment.
inline const QString kLunar = QStringLiteral("lunar");
inline const QString kPeriod = QStringLiteral("period");
inline const QString kLeap = QStringLiteral("leap");
inline const QString kGregorian = QStringLiteral("gregorian");
inline const QString kZone = QStringLiteral("zone");
inline const QString kLongitude = QStringLiteral("longitude");
// The reading of that chart: on the console, as a PDF, as a text file.
inline const QString kReport = QStringLiteral("report");
inline const QString kPdf = QStringLiteral("pdf");
inline const QString kText = QStringLiteral("text");
// The chart by the solar terms: the sex for its luck pillars, everything as JSON, and the solar
// terms of a year.
inline const QString kSex = QStringLiteral("sex");
inline const QString kJson = QStringLiteral("json");
inline const QString kSolarTerms = QStringLiteral("solar-terms");
// The year in question put to that chart, and the whole chart as text for a terminal.
inline const QString kYear = QStringLiteral("year");
inline const QString kPaipan = QStringLiteral("paipan");
// Where the day turns in the 子 period and how the luck start is counted, for every chart made;
// and the times four pillars stand for.
inline const QString kZiHour = QStringLiteral("zi-hour");
inline const QString kQiyun = QStringLiteral("qiyun");
inline const QString kFindPillars = QStringLiteral("find-pillars");
// The case library of the data folder: a chart request saved as a case, the list of cases, one
// case's chart, and the rest of the library's work.
inline const QString kSaveCase = QStringLiteral("save-case");
inline const QString kNote = QStringLiteral("note");
inline const QString kCases = QStringLiteral("cases");
inline const QString kCase = QStringLiteral("case");
inline const QString kDeleteCase = QStringLiteral("delete-case");
inline const QString kExportCases = QStringLiteral("export-cases");
inline const QString kImportCases = QStringLiteral("import-cases");
// Tags, the search, the cases today's program reads otherwise, and a copy of the whole library.
inline const QString kTags = QStringLiteral("tags");
inline const QString kTagCase = QStringLiteral("tag-case");
inline const QString kFindCases = QStringLiteral("find-cases");
inline const QString kChanged = QStringLiteral("changed");
inline const QString kRechargeCase = QStringLiteral("recharge-case");
inline const QString kBackupCases = QStringLiteral("backup-cases");
inline const QString kRestoreCases = QStringLiteral("restore-cases");
inline const QString kSkipExisting = QStringLiteral("skip-existing");
}  // namespace varnel::app::option
