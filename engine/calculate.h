#pragma once
#include <QString>

namespace varnel::engine {
// What a successful calculation leaves behind for the analysis window.
struct CalculationRecord {
    QString gy1;   // month "1".."12"
    QString gr1;   // day "01".."30"
    QString gs1;   // branch of the period
    QString gst1;  // nine characters: four pillars and the animal
    QString birth;  // the birth as picked: "农历1986年4月24日 午时", 闰 before a leap month
};

struct CalculateOutcome {
    QString message;  // the validation message; empty on success
    QString line;     // the result field: pillars and animal separated by two blanks
    CalculationRecord record;

    bool ok() const { return message.isEmpty(); }
};

// The calculate button's work on the four list texts, any of which may be empty. Texts are
// trimmed of blanks first; a text its list does not offer counts as no pick and gets that
// list's message, so only the lists' own items reach the tables. With leap the day is a day of
// the leap month that follows the picked month; the month pillar stays the month's own. A day
// the month does not have, or a leap month the year does not have, is refused after the four
// list checks.
CalculateOutcome calculate(const QString& year, const QString& month, const QString& day,
                           const QString& period_item, bool leap = false);

// Whether the leap box may be checked for these year and month list texts: only when that
// year's leap month follows that month.
bool leap_month_offered(const QString& year, const QString& month);
}  // namespace varnel::engine
