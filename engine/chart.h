#pragma once
#include <QString>

#include "engine/calendar.h"

namespace varnel::engine {
struct Chart {
    QString year;  // pillars: two characters, stem then branch
    QString month;
    QString day;
    QString hour;
    QString animal;  // one character

    // The pillars record: the four pillars and the animal with nothing between them.
    QString record() const { return year + month + day + hour + animal; }
    bool operator==(const Chart&) const = default;
};

// Reads the pillars record back: characters 1-2, 3-4, 5-6 and 7-8 are the pillars, and the last
// character (the ninth of a whole record) the animal. A pillar the record does not reach is
// empty, so a short record never fails; the report has always named its last character.
Chart chart_of_record(const QString& gst1);

// Number of a month list text "1".."12" (no leading zero, no blanks); 0 for anything else.
int month_number(const QString& month);
// Month pillar from the year's stem and the month text "1".."12"; empty when either is unknown.
QString month_pillar_rule(const QString& year_stem, const QString& month);
// Hour pillar from the day's stem and the period's branch; empty when either is unknown.
QString hour_pillar_rule(const QString& day_stem, const QString& period_branch);

// year 1900..2100, month 1..12, day 1..30, period_branch one of the twelve branches.
Chart compute_chart(int year, int month, int day, const QString& period_branch);
// The same for a date that exists; a day of a leap month takes the pillar of its month.
Chart compute_chart(const LunarDate& date, const QString& period_branch);
}  // namespace varnel::engine
