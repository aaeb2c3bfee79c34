#pragma once
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

#include "document/reading.h"

class QWidget;

namespace varnel::ui {
// What became of a request to print.
enum class PrintOutcome {
    HandedOver,  // the job is with the print system
    NoPrinter,   // there is nothing to print on (a preview still shows the pages)
    Failed,      // the job could not be opened, painted or handed over
    Declined,    // the person closed the print or preview dialog without printing
};

// What the window says about an outcome; empty when it keeps quiet.
QString print_message(PrintOutcome outcome);

// Where the analysis window sends its reading: the paper document, one job at a time.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // On the default printer as it is set up.
    virtual PrintOutcome print(const document::Reading& reading) = 0;
    // After the print dialog, where the person picks the printer, copies and pages.
    virtual PrintOutcome print_with_dialog(const document::Reading& reading, QWidget* parent) = 0;
    // In the print preview, from which the person may go on to print; without a printer, on
    // the PDF file's pages.
    virtual PrintOutcome preview(const document::Reading& reading, QWidget* parent) = 0;
};

// The system's default printer (its first one when none is marked default), or nothing when
// the system has none.
std::unique_ptr<QPrinter> default_printer();

using JobOpener = std::function<std::unique_ptr<QPrinter>()>;
// How a paper goes onto a printer: true once the job is in the print system's hands.
using PaperJob = std::function<bool(QPrinter&)>;

// The three ways every paper of the program is printed, each on a fresh QPrinter from
// `open_job` with the paper document's margins: as set up, after the print dialog, and from
// the print preview (without a printer, on the PDF file's A4 pages).
PrintOutcome print_paper(const JobOpener& open_job, const PaperJob& job);
PrintOutcome print_paper_with_dialog(const JobOpener& open_job, const PaperJob& job,
                                     QWidget* parent);
PrintOutcome preview_paper(const JobOpener& open_job, const PaperJob& job, QWidget* parent);

// The real printer: each request opens a fresh QPrinter from `open_job`, the default printer
// unless told otherwise (a PDF file, for instance).
class DocumentPrinter final : public ReportPrinter {
public:
    using JobOpener = ui::JobOpener;
    explicit DocumentPrinter(JobOpener open_job = default_printer);
    PrintOutcome print(const document::Reading& reading) override;
    PrintOutcome print_with_dialog(const document::Reading& reading, QWidget* parent) override;
    PrintOutcome preview(const document::Reading& reading, QWidget* parent) override;

private:
    JobOpener open_job_;
};
}  // namespace varnel::ui
