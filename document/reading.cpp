#include "document/reading.h"

#include "analysis/destiny.h"

namespace varnel::document {
Reading reading_of(const engine::CalculationRecord& record, const QStringList& destiny) {
    return {record.birth, analysis::report_pieces(record.gst1, destiny)};
}

Reading reading_of(const engine::CalculationRecord& record) {
    return reading_of(record, analysis::destiny_sections(record.gy1, record.gs1, record.gst1));
}
}  // namespace varnel::document
