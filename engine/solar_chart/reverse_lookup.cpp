#include "engine/solar_chart/reverse_lookup.h"

#include <QTimeZone>
#include <algorithm>

#include "engine/calendar/calendar.h"
#include "engine/calendar/solar_terms.h"
#include "engine/lunar_chart/chart.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
constexpr int kDaysPerCycle = 60;

QDateTime at(QDate day, int hour) {
    return QDateTime(day, QTime(0, 0), QTimeZone::utc()).addSecs(hour * 3600);
}

Pillar next_day(Pillar day) { return Pillar::at(day.position() + 1); }

// The months of a year of the chart: from its 立春 to the next, each from its 节. The twelfth,
// 丑, begins at 小寒 of the next Gregorian year.
std::optional<Stretch> month_window(int year, int month) {
    const int gregorian_year = month == 12 ? year + 1 : year;
    const QList<SolarTerm> terms = solar_terms(gregorian_year);
    if (terms.isEmpty()) return std::nullopt;
    const SolarTerm& start = terms[(2 * month) % 24];
    const auto end = jie_after(start.at);
    if (!end) return std::nullopt;
    return Stretch{start.at, end->at};
}

// The clock stretches of a day (by its date) that have the hour pillar with the day pillar the
// date gives: a 子 hour begins the evening before under 23:00换日; under 晚子时 its early part
// is the date's own and its late part, 23:00-24:00, takes the next day's stem.
QList<Stretch> hours_of(QDate day, Pillar day_pillar_of_day, Pillar hour, ZiHour rule) {
    const int branch = index(hour.branch());
    if (hour.branch() != Branch::Zi) return {{at(day, 2 * branch - 1), at(day, 2 * branch + 1)}};
    if (rule == ZiHour::NextDay) return {{at(day, -1), at(day, 1)}};
    QList<Stretch> stretches;
    if (hour == hour_pillar(day_pillar_of_day.stem(), Branch::Zi))
        stretches.append({at(day, 0), at(day, 1)});
    if (hour == hour_pillar(next_day(day_pillar_of_day).stem(), Branch::Zi))
        stretches.append({at(day, 23), at(day, 24)});
    return stretches;
}
}  // namespace

QString pillars_problem(const FourPillars& pillars, ZiHour rule) {
    const auto [year, month, day, hour] = pillars;
    const Pillar month_given = month_pillar(year.stem(), month_of_branch(month.branch()));
    if (month != month_given)
        return u"月柱%1与年柱%2不相配：%3年的%4月是%5"_s.arg(
            text(month), text(year), text(year.stem()), text(month.branch()), text(month_given));
    const Pillar hour_given = hour_pillar(day.stem(), hour.branch());
    if (hour == hour_given) return {};
    const bool late_zi = rule == ZiHour::SameDay && hour.branch() == Branch::Zi;
    const Pillar late_given = hour_pillar(next_day(day).stem(), Branch::Zi);
    if (late_zi && hour == late_given) return {};
    QString problem = u"时柱%1与日柱%2不相配：%3日的%4时是%5"_s.arg(
        text(hour), text(day), text(day.stem()), text(hour.branch()), text(hour_given));
    if (late_zi) problem += u"，晚子时是%1"_s.arg(text(late_given));
    return problem;
}

PillarSearch find_pillars(const FourPillars& pillars, const Conventions& conventions) {
    PillarSearch search;
    search.refusal = pillars_problem(pillars, conventions.zi_hour);
    if (search.refused()) return search;
    const auto [year, month, day, hour] = pillars;
    const QDateTime range_start = at(first_gregorian_day(), 0);
    const QDateTime range_end = at(last_gregorian_day().addDays(1), 0);
    // The year pillar comes round every sixty years; the first year of the terms whose pillar
    // it is, then every sixtieth.
    const int first = first_solar_term_year();
    const int offset = (year.position() - year_pillar(first).position() + 60) % 60;
    for (int y = first + offset; y <= last_solar_term_year(); y += 60) {
        const auto window = month_window(y, month_of_branch(month.branch()));
        if (!window) continue;
        const QDateTime from = std::max(window->from, range_start);
        const QDateTime to = std::min(window->to, range_end);
        if (from >= to) continue;
        // A month is shorter than the sixty days of the cycle, so at most one day of it has the
        // day pillar; its 子 hour may begin the evening before the month does.
        const QDate first_day = from.date().addDays(-1);
        const int ahead =
            (day.position() - day_pillar(first_day.toJulianDay()).position() + kDaysPerCycle) %
            kDaysPerCycle;
        for (QDate d = first_day.addDays(ahead); d <= to.date().addDays(1);
             d = d.addDays(kDaysPerCycle)) {
            for (const Stretch& hours : hours_of(d, day, hour, conventions.zi_hour)) {
                const Stretch cut{std::max(hours.from, from), std::min(hours.to, to)};
                if (cut.from < cut.to) search.stretches.append(cut);
            }
        }
    }
    return search;
}

QString no_such_chart_message() { return u"1900至2100年间没有这样的八字"_s; }

QString stretch_text(const Stretch& stretch) {
    return minute_iso_text(stretch.from) + u' ' + minute_iso_text(stretch.to);
}
}  // namespace varnel::engine
