#pragma once
#include <QString>
#include <QStringList>

#include "engine/calendar/birth.h"
#include "engine/calendar/moment.h"

// Birth data typed as text (the command line): each reader gives the picks or one line that
// names what is wrong, and leaves every rule to the calendar and the moment functions.
namespace varnel::engine {
struct LunarInput {
    QString error;  // one line; empty when the picks are good
    LunarBirth picks;

    bool ok() const { return error.isEmpty(); }
};

// "1986-4-24" (leading zeros or none), a branch character 子 .. 亥, and the leap flag.
LunarInput lunar_picks_from_text(const QString& date, const QString& branch, bool leap);

struct MomentInput {
    QString error;  // one line; empty when the moment reads
    BirthMoment moment;

    bool ok() const { return error.isEmpty(); }
};
// "1986-06-01T12:30", an IANA zone id, and a longitude in degrees east (empty: clock time only,
// given: true solar time), read as they stand; the zone is checked with the moment's outcome.
MomentInput birth_moment_from_text(const QString& moment, const QString& zone,
                                   const QString& longitude);
// The moment read and its outcome.
MomentOutcome lunar_picks_from_moment_text(const QString& moment, const QString& zone,
                                           const QString& longitude);
}  // namespace varnel::engine
