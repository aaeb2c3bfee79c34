#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <variant>

#include "cases/error.h"
#include "engine/calendar/moment.h"
#include "engine/calendar/sex.h"
#include "engine/charts.h"
#include "engine/lunar_chart/record.h"

namespace varnel::cases {
// A birth as it was entered: picked from the lunar lists, or a Gregorian clock time with its
// zone (and, when true solar time was chosen, the longitude). The chart is never kept: it is
// worked out again from this, so a mended engine mends every saved case.
using Birth = engine::Birth;

// The conventions a chart by the solar terms is taken by, by their names on the command line
// and in the library: where the day turns in the 子 period, how the luck start is counted.
inline const QString kDefaultZiHour = QStringLiteral("next-day");
inline const QString kDefaultQiYun = QStringLiteral("minutes");

// What a chart by the solar terms says that a case keeps: the four pillars in characters (year,
// month, day, hour) and the luck start as the JSON gives it, empty without a sex.
struct ChartReading {
    std::array<QString, 4> pillars;
    QString luck_start;
    bool operator==(const ChartReading&) const = default;
};

// The reading as the program of `version` ("3.0.0") worked it out when the case was saved or
// last recharted, to tell when today's program reads the birth otherwise.
struct SavedChart {
    QString version;
    ChartReading reading;
};

struct Case {
    qint64 id = 0;  // the library's own key; 0 before the case is saved
    QString name;
    Birth birth;
    std::optional<engine::Sex> sex;
    QString note;
    QDateTime saved_at;    // UTC
    QDateTime changed_at;  // UTC
    QStringList tags;      // trimmed, each once, in the order given
    QString zi_hour = kDefaultZiHour;
    QString qi_yun = kDefaultQiYun;
    // Empty before the case is saved: the library takes today's chart then.
    std::optional<SavedChart> saved;
    int revision = 0;  // 1 when saved, one more at each change
};

// A case as the 命例库 window lists it: what its search and its sorts read of every case at
// once (name, note, tags, the saved pillars, the last change), with the revision its in-place
// edits are checked against. The birth and the sex are read for the rows shown, and the whole
// case when one is opened.
struct ListedCase {
    qint64 id = 0;
    QString name;
    QString note;
    QString tags;  // as tags_text gives them, "家人,2024"
    // As saved (year, month, day, hour); nothing for a case without a saved chart.
    std::optional<std::array<QString, 4>> pillars;
    QDateTime changed_at;  // UTC
    int revision = 0;
    bool operator==(const ListedCase&) const = default;
};

// Why a name cannot be a case's name (Error::Kind::NameRefused); nothing when it can. A name is
// one line of text that is not empty (blanks alone do not count) and holds no tab, since the
// case list on the console is tab-separated; it holds no noncharacter (U+FFFE …), no bidi
// override or isolate and no zero-width space, so that what it shows is what it is. Every other
// character is kept as it is.
std::optional<Error> name_problem(const QString& name);
// Why a note cannot be kept (Error::Kind::BadText): it holds a noncharacter.
std::optional<Error> note_problem(const QString& note);
// The name as kept: leading and trailing blanks removed.
QString normal_name(const QString& name);
// Whether the text holds what would break the one line a name or a tag takes: a line end of
// any kind, a tab or another control character.
bool breaks_the_line(const QString& text);

// The birth as entered, one line: "农历1986年4月24日 午时", or
// "公历1986-06-01 12:30 Asia/Shanghai" with " 真太阳时 东经120.00" when the sun sets the period.
QString birth_text(const Birth& birth);

// The charts of a saved birth, as everything else in the program gets them: the library checks
// with it that an imported birth still charts.
using CaseChart = engine::Charts;
inline CaseChart chart_of(const Birth& birth) { return engine::charts_of({birth, std::nullopt}); }

// A clock reading as the library and its CSV files keep it, "1986-06-01T12:30", and back; the
// text that does not read gives false and leaves the moment as it was.
QString clock_text(const engine::BirthMoment& moment);
bool read_clock_text(const QString& text, engine::BirthMoment& moment);
}  // namespace varnel::cases
