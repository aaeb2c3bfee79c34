#pragma once
#include <QString>

#include "analysis/report.h"

namespace varnel::document {
// What leaves the program: the birth as it was entered and the report's pieces.
struct Reading {
    QString birth;  // "农历1986年4月24日 午时"; empty leaves its row out of the table
    analysis::ReportPieces report;
};
}  // namespace varnel::document
