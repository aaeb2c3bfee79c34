#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "document/reading.h"

namespace document_test {
// This process's environment with the C locale in UTF-8 and no translations, for a program
// whose words a test reads: what it says does not depend on the desktop's language.
QProcessEnvironment untranslated_environment();

// Standard output of a finished program, run untranslated; empty if it did not finish within
// 60 s.
QString run(const QString& program, const QStringList& arguments);

QString without_whitespace(QString text);

// pdfinfo's "Pages" and "Page size" (of the first page, e.g. "595 x 842 pts (A4)").
int pdf_pages(const QString& pdf);
QString pdf_page_size(const QString& pdf);

// What a reader finds on the pages of a PDF, as pdftotext gives it: the body of every page in
// order, and the last line of each page, its footer, apart.
struct PaperText {
    QString body;
    QStringList footers;
};
PaperText paper_text(const QString& pdf);

// How alike the pages of two PDFs look, page by page: of the small squares that hold ink on
// either page, the share that hold ink on both (1 for the same picture, 0 beside a blank page);
// -1 for a page that could not be rendered.
QList<double> page_likeness(const QString& pdf, const QString& other);

// The footers a paper document of `pages` pages carries, whitespace aside.
QStringList page_numbers(int pages);

// What the paper document of the reading says, whitespace aside: the heading, the table row
// by row, then every paragraph of the report.
QString expected_paper_text(const varnel::document::Reading& reading);

// pdffonts' table: one row per font, columns split at whitespace.
QList<QStringList> pdf_fonts(const QString& pdf);
}  // namespace document_test
