#include "engine/calculate.h"

#include <QStringList>

#include "core/blanks.h"
#include "engine/calendar.h"
#include "engine/chart.h"
#include "engine/lunar_table.h"
#include "engine/picks.h"
#include "engine/vocabulary.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
// The messages for an empty year, month, day and period list, in the order they are checked.
const QStringList& messages() {
    static const QStringList list = {u"请选择年份！"_s, u"请选择月份！"_s, u"请选择日期！"_s,
                                     u"请选择时间！"_s};
    return list;
}

// A list text counts as picked only when it is one of that list's items; anything else is
// treated like no pick, so a stray text can never reach the table as a wrong index.
int year_of(const QString& text) {
    bool ok = false;
    const int year = text.toInt(&ok);
    if (!ok || year < kFirstLunarYear || year > kLastLunarYear || QString::number(year) != text)
        return 0;
    return year;
}

// "01" .. "30": always two digits.
int day_of(const QString& text) {
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (text.size() != 2 || !digit(text.at(0)) || !digit(text.at(1))) return 0;
    const int day = text.toInt();
    return day >= 1 && day <= 30 ? day : 0;
}

CalculateOutcome refused(int list) { return {messages().at(list), {}, {}}; }
}  // namespace

CalculateOutcome calculate(const QString& year, const QString& month, const QString& day,
                           const QString& period_item, bool leap) {
    using core::trim_blanks;
    const QString year_text = trim_blanks(year);
    const QString month_text = trim_blanks(month);
    const QString day_text = trim_blanks(day);
    const QString period_branch = trim_blanks(period_item).left(1);

    const int year_value = year_of(year_text);
    if (year_value == 0) return refused(0);
    const int month_value = month_number(month_text);
    if (month_value == 0) return refused(1);
    const int day_value = day_of(day_text);
    if (day_value == 0) return refused(2);
    if (branch_index(period_branch) < 0) return refused(3);
    const LunarDate date{year_value, month_value, day_value, leap};
    if (QString problem = lunar_date_problem(date); !problem.isEmpty()) return {problem, {}, {}};

    const Chart pillars = compute_chart(date, period_branch);
    const QString gap = u"  "_s;
    CalculateOutcome outcome;
    outcome.line = pillars.year + gap + pillars.month + gap + pillars.day + gap + pillars.hour +
                   gap + pillars.animal;
    outcome.record = {month_text, day_text, period_branch, pillars.record(),
                      LunarPicks{date, period_branch}.caption()};
    return outcome;
}

bool leap_month_offered(const QString& year, const QString& month) {
    const int year_value = year_of(core::trim_blanks(year));
    const int month_value = month_number(core::trim_blanks(month));
    return month_value != 0 && leap_month(year_value) == month_value;
}
}  // namespace varnel::engine
