#pragma once
#include "document/chart_paper.h"
#include "document/reading.h"

class QPrinter;

namespace varnel::document {
// Gives the printer the paper document's margins; its paper stays what it is set to.
void use_paper_margins(QPrinter& printer);

// Prints the reading on the printer's paper and margins, the pages the printer's range names
// (all by default). True once the job is in the print system's hands;
// false when the printer cannot be opened, ends in its error state, or the print server
// refuses the job.
bool print_reading(QPrinter& printer, const Reading& reading);
// The same for the one page of the chart by the solar terms.
bool print_chart_paper(QPrinter& printer, const ChartPaper& paper);
}  // namespace varnel::document
