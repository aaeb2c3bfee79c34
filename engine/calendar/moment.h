#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

#include "engine/calendar/birth.h"

// From a Gregorian birth moment as people know it (a clock time where they were born) to the
// lunar date and period the chart needs. Plain clock readings without a zone are QDateTimes
// in UTC, used only for their date and time of day.
namespace varnel::engine {
inline constexpr auto kDefaultZone = "Asia/Shanghai";

struct BirthMoment {
    QDate date;
    QTime time;
    QString zone = QString::fromLatin1(kDefaultZone);  // IANA id of the birthplace's zone
    std::optional<double> longitude;  // degrees east; given, the period follows the sun
};

struct MomentOutcome {
    QString error;      // why the moment gives no chart, one line; empty when it gives one
    LunarBirth picks;   // the lunar date and the period, when there is no error
    QStringList notes;  // a clock time that happened twice, a period boundary close by
    QDateTime used;     // the clock reading the period was taken from (standard or solar time)
    QDateTime utc;      // the moment itself, for what turns at a moment (the solar terms)

    bool ok() const { return error.isEmpty(); }
};

// The zone of a birthplace by its IANA id: any the system's zone database names, the older
// names (Asia/Harbin, PRC, Hongkong) included, which Qt's list of available ids leaves out.
// Nothing for an id the database does not know. The one check of a zone the program makes.
std::optional<QTimeZone> birth_zone(const QString& id);
// "未知的时区：Mars/Base！"
QString unknown_zone_message(const QString& id);

// Everything the Gregorian entry decides: zone, summer time, true solar time, the period, the
// lunar date (23:00-23:59 belongs to the next day), the range of the table and the notes.
MomentOutcome lunar_picks_from_moment(const BirthMoment& moment);

// The one line that explains the day of the late 子 period.
QString late_zi_note();
// A Gregorian day as the messages write it: "1986年6月1日".
QString gregorian_day_text(QDate date);
// For a lunar date picked with a period: the line that says 子 of a date begins the evening
// before, for 子; empty for the other periods.
QString picked_zi_note(const QString& branch);
// What the Gregorian entry shows for an outcome, one line each: the refusal, or the lunar
// date and period, the time they were taken from and the notes; the late 子 line last.
QStringList moment_preview(const MomentOutcome& outcome, bool solar);

// How a clock time of a zone happened: once, never (the clocks jumped over it) or twice (they
// were set back over it). `utc` is the moment, the earlier of two; `later` the later of two, the
// same as `utc` when the time happened once.
struct ZoneReading {
    enum class Kind { Once, Skipped, Twice };
    Kind kind = Kind::Skipped;
    QDateTime utc;
    QDateTime later;
};
ZoneReading read_clock_time(QDate date, QTime time, const QTimeZone& zone);

// The zone's standard time at a moment: summer time taken back out.
QDateTime standard_time(const QDateTime& utc, const QTimeZone& zone);
// Apparent solar time at a longitude (degrees east): 4 minutes a degree from Greenwich plus the
// equation of time, to the second.
QDateTime true_solar_time(const QDateTime& utc, double longitude);
// Apparent minus mean solar time in minutes, from the low-precision solar coordinates of the
// astronomical almanac (a few seconds off between 1900 and 2100).
double equation_of_time(const QDateTime& utc);
// A moment with its seconds dropped: the solar terms are tabled to the minute, and so is
// every count made against them.
QDateTime whole_minute(const QDateTime& moment);

// The period of a clock reading: its branch and the Gregorian day whose lunar date it takes.
struct Period {
    QDate day;
    Branch branch = Branch::Zi;
};
Period period_of(const QDateTime& clock);
// "距午时与未时交界不足5分钟，时辰可能是午时或未时" when the reading lies less than five
// minutes from the start of a period; empty otherwise.
QString boundary_note(QTime time);
}  // namespace varnel::engine
