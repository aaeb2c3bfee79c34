#pragma once
#include <QString>

#include "analysis/destiny.h"
#include "analysis/report.h"
#include "document/reading.h"

namespace document_test {
// The reading of a chart from the birth's words, its lunar month, the period's branch and the
// nine characters of the pillars and the animal.
inline varnel::document::Reading reading_of(const QString& birth, const QString& month,
                                            const QString& branch, const QString& gst1) {
    return {birth, varnel::analysis::report_pieces(
                       gst1, varnel::analysis::destiny_sections(month, branch, gst1))};
}

// Lunar 1986-4-24, period 午: 丙寅 癸巳 丙子 甲午, 虎.
inline varnel::document::Reading known_reading() {
    const QString gst1 = QStringLiteral("丙寅癸巳丙子甲午虎");
    const QStringList destiny =
        varnel::analysis::destiny_sections(QStringLiteral("4"), QStringLiteral("午"), gst1);
    return {QStringLiteral("农历1986年4月24日 午时"),
            varnel::analysis::report_pieces(gst1, destiny)};
}
}  // namespace document_test
