#include "ui/report_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "ui/fonts.h"

namespace varnel::ui {
namespace {
// A reading size for paper; the screen's 16 pt would spread the report over twice the pages.
constexpr int kPaperPointSize = 12;
constexpr qreal kMarginMm = 20;
}  // namespace

std::unique_ptr<QPrinter> default_printer() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a printer QPrinter quietly turns into a PDF writer with no file; there is then
    // nothing to print on, and the user is not told.
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info);
}

void print_document(QPrinter& printer, const QString& text) {
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(ui_font(kPaperPointSize));
    document.setPlainText(text);
    // Paginated for the printer's page, so the layout moves a line that would cross a page
    // edge onto the next page, and Qt adds no page numbers: the paper shows the report only.
    document.setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    document.print(&printer);
}

DocumentPrinter::DocumentPrinter(JobOpener open_job) : open_job_(std::move(open_job)) {}

void DocumentPrinter::print(const QString& text) {
    const std::unique_ptr<QPrinter> printer = open_job_();
    if (!printer || !printer->isValid()) return;
    print_document(*printer, text);
}
}  // namespace varnel::ui
