#pragma once
#include <QString>
#include <QStringList>

#include "analysis/report.h"
#include "engine/lunar_chart/record.h"

namespace varnel::document {
// What leaves the program: the birth as it was entered and the report's pieces.
struct Reading {
    QString birth;  // "农历1986年4月24日 午时"; empty leaves its row out of the table
    analysis::ReportPieces report;
    // One line under the heading on paper, for a saved case that today's program charts
    // otherwise than it was saved; empty for none.
    QString note;
};

// The reading of a calculation from its destiny text's sections, for a caller that keeps those
// (the analysis window hands them on as gxj1); and the whole reading from the record alone.
// The window and the command line both read a chart this way, so their files agree.
Reading reading_of(const engine::CalculationRecord& record, const QStringList& destiny);
Reading reading_of(const engine::CalculationRecord& record);
}  // namespace varnel::document
