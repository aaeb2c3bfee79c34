#include "ui/report_printer.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>

#include "document/printing.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
PrintOutcome outcome_of(bool printed) {
    return printed ? PrintOutcome::HandedOver : PrintOutcome::Failed;
}
}  // namespace

QString print_message(PrintOutcome outcome) {
    switch (outcome) {
        case PrintOutcome::NoPrinter:
            return u"没有可用的打印机，请先安装打印机！"_s;
        case PrintOutcome::Failed:
            return u"打印失败！"_s;
        case PrintOutcome::HandedOver:
        case PrintOutcome::Declined:
            break;
    }
    return {};
}

std::unique_ptr<QPrinter> default_printer() {
    // Without a printer QPrinter quietly turns into a PDF writer with no file: there would be
    // nothing to print on, and the person would not be told.
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty()) return nullptr;
        info = all.first();
    }
    // Laid out at the printer's own resolution, not the screen's.
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

namespace {
std::unique_ptr<QPrinter> open(const JobOpener& open_job) {
    std::unique_ptr<QPrinter> printer = open_job();
    if (printer) document::use_paper_margins(*printer);
    return printer;
}

// A reading put on paper; the reading outlives the job, which runs before the request returns.
PaperJob reading_job(const document::Reading& reading) {
    return [&reading](QPrinter& printer) { return document::print_reading(printer, reading); };
}
}  // namespace

PrintOutcome print_paper(const JobOpener& open_job, const PaperJob& job) {
    const std::unique_ptr<QPrinter> printer = open(open_job);
    if (!printer) return PrintOutcome::NoPrinter;
    return outcome_of(job(*printer));
}

PrintOutcome print_paper_with_dialog(const JobOpener& open_job, const PaperJob& job,
                                     QWidget* parent) {
    const std::unique_ptr<QPrinter> printer = open(open_job);
    if (!printer) return PrintOutcome::NoPrinter;
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Declined;
    return outcome_of(job(*printer));
}

PrintOutcome preview_paper(const JobOpener& open_job, const PaperJob& job, QWidget* parent) {
    std::unique_ptr<QPrinter> printer = open(open_job);
    // Without a printer the pages are still worth a look: they are shown as the PDF file's
    // would be, on A4, and printing from the preview then saves that file.
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
        document::use_paper_margins(*printer);
    }
    QPrintPreviewDialog dialog(printer.get(), parent);
    // The preview paints the pages for the screen, and once more onto the printer when the
    // person prints from it; the dialog is accepted only after that last painting.
    bool printed = false;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* target) { printed = job(*target); });
    if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Declined;
    return outcome_of(printed);
}

DocumentPrinter::DocumentPrinter(JobOpener open_job) : open_job_(std::move(open_job)) {}

PrintOutcome DocumentPrinter::print(const document::Reading& reading) {
    return print_paper(open_job_, reading_job(reading));
}

PrintOutcome DocumentPrinter::print_with_dialog(const document::Reading& reading, QWidget* parent) {
    return print_paper_with_dialog(open_job_, reading_job(reading), parent);
}

PrintOutcome DocumentPrinter::preview(const document::Reading& reading, QWidget* parent) {
    return preview_paper(open_job_, reading_job(reading), parent);
}
}  // namespace varnel::ui
