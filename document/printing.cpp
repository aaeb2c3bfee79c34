#include "document/printing.h"

#include <cups/cups.h>

#include <QPrinter>

#include "document/paper.h"

namespace varnel::document {
namespace {
// A job for a print queue goes to the CUPS server when painting ends; one for a file does not.
bool goes_to_print_server(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}
}  // namespace

void use_paper_margins(QPrinter& printer) {
    printer.setPageMargins(paper_page_layout().margins(), QPageLayout::Millimeter);
}

bool print_reading(QPrinter& printer, const Reading& reading) {
    if (!printer.isValid()) return false;
    const QPageRanges pages =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    if (!paint_reading(reading, printer, pages)) return false;
    if (printer.printerState() == QPrinter::Error) return false;
    // Qt submits the job and drops the server's answer; libcups keeps it for this thread.
    if (goes_to_print_server(printer)) return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    return true;
}
}  // namespace varnel::document
