#include "engine/lunar_chart/picks.h"

#include <QStringList>

#include "core/blanks.h"
#include "engine/calendar/calendar.h"
#include "engine/calendar/lunar_table.h"
#include "engine/calendar/vocabulary.h"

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

PickedBirth refused(int list) { return {messages().at(list), {}}; }
}  // namespace

PickedBirth birth_from_lists(const QString& year, const QString& month, const QString& day,
                             const QString& period_item, bool leap) {
    using core::trim_blanks;
    const int year_value = year_of(trim_blanks(year));
    if (year_value == 0) return refused(0);
    const int month_value = month_number(trim_blanks(month));
    if (month_value == 0) return refused(1);
    const int day_value = day_of(trim_blanks(day));
    if (day_value == 0) return refused(2);
    // The period list's items open with their branch: "午(11:00--12:59)".
    const auto period = branch_of_text(trim_blanks(period_item).left(1));
    if (!period) return refused(3);
    const LunarDate date{year_value, month_value, day_value, leap};
    if (QString problem = lunar_date_problem(date); !problem.isEmpty()) return {problem, {}};
    return {{}, {date, *period}};
}

bool leap_month_offered(const QString& year, const QString& month) {
    const int year_value = year_of(core::trim_blanks(year));
    const int month_value = month_number(core::trim_blanks(month));
    return month_value != 0 && leap_month(year_value) == month_value;
}

int month_number(const QString& month) {
    bool ok = false;
    const int number = month.toInt(&ok);
    // Only the list's own texts count: "1" .. "12", no leading zero, no blanks.
    if (!ok || number < 1 || number > 12 || QString::number(number) != month) return 0;
    return number;
}

QString year_text(const LunarBirth& birth) { return QString::number(birth.date.year); }

QString month_text(const LunarBirth& birth) { return QString::number(birth.date.month); }

QString day_text(const LunarBirth& birth) {
    return QString::number(birth.date.day).rightJustified(2, u'0');
}

QString period_item(const LunarBirth& birth) {
    for (const QString& item : period_items()) {
        if (item.left(1) == text(birth.period)) return item;
    }
    return {};
}
}  // namespace varnel::engine
