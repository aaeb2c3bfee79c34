#include "document/printing.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <QPrinter>

#include "document/paper.h"

namespace varnel::document {
namespace {
// A job for a print queue goes to the CUPS server when painting ends; one for a file does not.
bool goes_to_print_server(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

// Qt submits the job and drops the server's answer; libcups keeps it for this thread. The
// library is asked for only once Qt's print plugin has it loaded: linking it into the program
// would load it, and the twenty-odd libraries behind it, at every start for the rare print.
bool print_server_took_the_job() {
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups) return true;  // no CUPS in this process, so no answer to doubt
    const auto last_error =
        reinterpret_cast<decltype(&cupsLastError)>(dlsym(cups, "cupsLastError"));
    const bool took = !last_error || last_error() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    dlclose(cups);
    return took;
}

// Whether a job that was painted (or not) is in the print system's hands.
bool handed_over(QPrinter& printer, bool painted) {
    if (!painted || printer.printerState() == QPrinter::Error) return false;
    if (goes_to_print_server(printer)) return print_server_took_the_job();
    return true;
}
}  // namespace

void use_paper_margins(QPrinter& printer) {
    printer.setPageMargins(paper_page_layout().margins(), QPageLayout::Millimeter);
}

bool print_reading(QPrinter& printer, const Reading& reading) {
    if (!printer.isValid()) return false;
    const QPageRanges pages =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    return handed_over(printer, paint_reading(reading, printer, pages));
}

bool print_chart_paper(QPrinter& printer, const ChartPaper& paper) {
    if (!printer.isValid()) return false;
    return handed_over(printer, paint_chart_paper(paper, printer));
}
}  // namespace varnel::document
