#pragma once
#include <QString>

#include "engine/calendar/birth.h"

// The main window's year, month, day and period lists and its leap box, and the birth they hold.
namespace varnel::engine {
struct PickedBirth {
    QString message;  // the validation message; empty when the lists hold a birth
    LunarBirth birth;

    bool ok() const { return message.isEmpty(); }
};

// The calculate button's checks on the four list texts, any of which may be empty. Texts are
// trimmed of blanks first; a text its list does not offer counts as no pick and gets that
// list's message, so only the lists' own items reach the tables. With leap the day is a day of
// the leap month that follows the picked month. A day the month does not have, or a leap month
// the year does not have, is refused after the four list checks.
PickedBirth birth_from_lists(const QString& year, const QString& month, const QString& day,
                             const QString& period_item, bool leap = false);

// Whether the leap box may be checked for these year and month list texts: only when that
// year's leap month follows that month.
bool leap_month_offered(const QString& year, const QString& month);

// Number of a month list text "1".."12" (no leading zero, no blanks); 0 for anything else.
int month_number(const QString& month);

// The texts of the year, month, day and period lists that pick a birth: "1986", "4", "24",
// "午(11:00--12:59)".
QString year_text(const LunarBirth& birth);
QString month_text(const LunarBirth& birth);
QString day_text(const LunarBirth& birth);
QString period_item(const LunarBirth& birth);
}  // namespace varnel::engine
