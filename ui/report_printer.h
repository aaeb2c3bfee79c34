#pragma once
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

namespace varnel::ui {
// Where the analysis window sends its report: one text, one job.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // Prints the whole text; a missing printer or a failed job is absorbed silently.
    virtual void print(const QString& text) = 0;
};

// The default printer of the system, or nothing when the system has none.
std::unique_ptr<QPrinter> default_printer();

// Lays the text out with QTextDocument on the printer (lines, pages, margins) in the
// program's font pair, and hands the job over.
void print_document(QPrinter& printer, const QString& text);

// The real printer: each job opens a fresh QPrinter from `open_job`, the default printer
// unless told otherwise (a PDF file, for instance).
class DocumentPrinter final : public ReportPrinter {
public:
    using JobOpener = std::function<std::unique_ptr<QPrinter>()>;
    explicit DocumentPrinter(JobOpener open_job = default_printer);
    void print(const QString& text) override;

private:
    JobOpener open_job_;
};
}  // namespace varnel::ui
