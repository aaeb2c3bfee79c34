/*
 * Runs one pillar search and maps its outcome to output and an exit status, with refusals and
 * empty results handled before either output format.
 */
#include "app/find_pillars_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/command_line.h"
#include "engine/calendar/solar_terms.h"
#include "engine/solar_chart/reverse_lookup.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
QByteArray stretches_json_bytes(const QList<engine::Stretch>& stretches) {
    QJsonArray list;
    for (const engine::Stretch& stretch : stretches)
        list.append(QJsonObject{{u"from"_s, engine::minute_iso_text(stretch.from)},
                                {u"to"_s, engine::minute_iso_text(stretch.to)}});
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

int answer_find_pillars_request(const Request& asked) {
    const engine::PillarSearch search =
        engine::find_pillars(asked.pillars, asked.conventions.over({}));
    // Tested before emptiness, so that a refusal without stretches still ends as a usage mistake.
    if (search.refused()) {
        print_error(search.refusal);
        return kExitUsage;
    }
    if (search.stretches.isEmpty()) {
        print_error(engine::no_such_chart_message());
        return kExitFailure;
    }
    // Indented JSON already ends with a line end, so it goes out as bytes; print_line would add
    // another.
    if (asked.output.json)
        return print_bytes(stretches_json_bytes(search.stretches)) ? kExitOk : kExitFailure;
    for (const engine::Stretch& stretch : search.stretches) {
        // Stops at the first failed write; print_line has already reported the reason.
        if (!print_line(engine::stretch_text(stretch))) return kExitFailure;
    }
    return kExitOk;
}
}  // namespace varnel::app
