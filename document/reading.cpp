/*
 * Builds a reading from a calculation record; the one-argument form first derives the destiny
 * sections from birth month and chart. The note starts empty.
 */
#include "document/reading.h"

#include "analysis/destiny.h"

namespace varnel::document {
Reading reading_of(const engine::CalculationRecord& record, const QStringList& destiny) {
    return {engine::caption(record.birth), analysis::report_pieces(record.chart, destiny), {}};
}

Reading reading_of(const engine::CalculationRecord& record) {
    return reading_of(record, analysis::destiny_sections(record.birth.date.month, record.chart));
}
}  // namespace varnel::document
