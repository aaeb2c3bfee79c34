#pragma once
#include <QString>
#include <optional>

#include "cases/case.h"

namespace varnel::cases {
// The version of this program, which a chart it saves is marked with.
QString program_version();

// The birth as entered with its sex and conventions: what every chart of the case is taken from.
engine::BirthEntry entry_of(const Case& c);
// The case charted by these conventions from now on, by their names.
void set_conventions(Case& c, const engine::Conventions& conventions);

// What a chart by the solar terms says that a case keeps; empty pillars for no chart.
ChartReading reading_of(const engine::Charts& charts);
// Today's chart of the case, as it would be saved now.
SavedChart chart_saved_now(const Case& c);

// A saved chart that today's program reads otherwise: the version it was saved by, and both.
struct ChartChange {
    QString version;
    ChartReading before;
    ChartReading now;
};
// Nothing when today's program reads the case as it was saved (or nothing was saved).
std::optional<ChartChange> change_since_saved(const Case& c, const engine::Charts& today);
std::optional<ChartChange> change_since_saved(const Case& c);

// "此命例保存时（3.0.0）的日柱为 丁酉，现在为 戊戌", each difference told in the one line.
QString change_line(const ChartChange& change);
}  // namespace varnel::cases
