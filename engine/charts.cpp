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

// What both functions below take first: the main window's chart, the moment the chart by the
// solar terms is taken at and the entry's notes; only the error when the birth gives no chart.
Charts main_steps(const BirthEntry& entry) {
    Charts charts;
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
    }
    return charts;
}

// The line of a birth whose chart by the solar terms is refused for `why`.
QString refusal(const Birth& birth, const QString& why) {
    return entry_text(birth) + u"："_s + why;
}
}  // namespace

Charts charts_of(const BirthEntry& entry) {
    Charts charts = main_steps(entry);
    if (!charts.error.isEmpty()) return charts;
    // A clock time summer time showed twice: the later reading is the other chart.
    std::optional<SolarTermBirth> later;
    if (const auto* moment = std::get_if<BirthMoment>(&entry.birth)) later = later_reading(*moment);
    charts.solar_term_chart = solar_term_chart_of(charts.at, entry.sex, entry.conventions);
    if (!charts.solar_term_chart.ok())
        charts.error = refusal(entry.birth, charts.solar_term_chart.error);
    else
        charts.alternatives = alternatives_of(charts.at, entry.conventions, later);
    return charts;
}

MainChart main_chart_of(const BirthEntry& entry) {
    const Charts charts = main_steps(entry);
    if (!charts.error.isEmpty()) return {charts.error, charts.record};
    const QString problem = solar_term_chart_problem(charts.at);
    return {problem.isEmpty() ? QString() : refusal(entry.birth, problem), charts.record};
}
}  // namespace varnel::engine
