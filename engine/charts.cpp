#include "engine/charts.h"

#include "engine/calendar/calendar.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
Charts refused(const QString& error) {
    Charts charts;
    charts.error = error;
    return charts;
}

// The birth as it was typed or picked, for a refusal to name.
QString entry_text(const Birth& birth) {
    if (const auto* picks = std::get_if<LunarBirth>(&birth)) return caption(*picks);
    const auto& moment = std::get<BirthMoment>(birth);
    return u"公历%1T%2 %3"_s.arg(moment.date.toString(u"yyyy-MM-dd"_s),
                                 moment.time.toString(u"HH:mm"_s), moment.zone);
}
}  // namespace

Charts charts_of(const BirthEntry& entry) {
    Charts charts;
    // A clock time summer time showed twice: the later reading is the other chart.
    std::optional<SolarTermBirth> later;
    if (const auto* picks = std::get_if<LunarBirth>(&entry.birth)) {
        // A date the calendar does not have (a file edited by hand) gives no chart.
        if (const QString problem = lunar_date_problem(picks->date); !problem.isEmpty())
            return refused(problem);
        charts.record = calculation_of(*picks);
        charts.at = *solar_term_birth(*picks);
        if (const QString zi = picked_zi_note(text(picks->period)); !zi.isEmpty())
            charts.notes << zi;
    } else {
        const MomentOutcome moment = lunar_picks_from_moment(std::get<BirthMoment>(entry.birth));
        if (!moment.ok()) return refused(moment.error);
        charts.record = calculation_of(moment.picks);
        charts.at = solar_term_birth(moment);
        charts.notes = moment.notes;
        later = later_reading(std::get<BirthMoment>(entry.birth));
    }
    charts.solar_term_chart = solar_term_chart_of(charts.at, entry.sex, entry.conventions);
    if (!charts.solar_term_chart.ok())
        charts.error = entry_text(entry.birth) + u"："_s + charts.solar_term_chart.error;
    else
        charts.alternatives = alternatives_of(charts.at, entry.conventions, later);
    return charts;
}
}  // namespace varnel::engine
