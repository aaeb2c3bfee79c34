/*
 * Turns PDFs into values a test can compare, by running the poppler command-line programs and
 * parsing what they print or draw. The readers go through run(), which fixes the locale so that
 * the patterns match the programs' English labels. Text is compared with its whitespace removed,
 * so layout spacing and line breaks do not matter; looks are compared by rendering pages to coarse
 * grids of inked squares. A failed program mostly shows up as an empty or zero result, not as an
 * error.
 */
#include "tests/document/pdf_tools.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;

namespace document_test {
QProcessEnvironment untranslated_environment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and every other LC_ variable the desktop may have set.
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    environment.insert(u"LANGUAGE"_s, QString());
    return environment;
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(untranslated_environment());
    process.start(program, arguments);
    // Also false when the program could not be started. The exit code is not looked at, so a
    // program that fails may still return partial or empty output.
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString without_whitespace(QString text) {
    static const QRegularExpression space(u"\\s+"_s);
    return text.remove(space);
}

int pdf_pages(const QString& pdf) {
    static const QRegularExpression line(u"Pages:\\s+(\\d+)"_s);
    // Without a match the capture is empty and toInt() gives 0, so callers that loop over pages do
    // nothing.
    return line.match(run(u"pdfinfo"_s, {pdf})).captured(1).toInt();
}

QString pdf_page_size(const QString& pdf) {
    static const QRegularExpression line(u"Page size:\\s+(.*)"_s);
    return line.match(run(u"pdfinfo"_s, {pdf})).captured(1).trimmed();
}

namespace {
// The squares of a page, 6 pixels at 72 dpi, that hold a pixel darker than middle grey; none
// when the page could not be rendered.
std::optional<QSet<QPoint>> inked_squares(const QString& pdf, int page) {
    constexpr int kSquare = 6;
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"page"_s);
    const QString number = QString::number(page);
    run(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-gray"_s, u"-singlefile"_s, u"-f"_s, number, u"-l"_s,
                        number, pdf, picture});
    // One byte per pixel, which the scan below relies on. With -singlefile the picture's name
    // carries no page number.
    const QImage image = QImage(picture + u".pgm"_s).convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull()) return std::nullopt;
    QSet<QPoint> squares;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (line[x] < 128) squares.insert(QPoint(x / kSquare, y / kSquare));
    }
    return squares;
}
}  // namespace

PaperText paper_text(const QString& pdf) {
    const int pages = pdf_pages(pdf);
    PaperText text;
    for (int page = 1; page <= pages; ++page) {
        const QString number = QString::number(page);
        QStringList lines = run(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, u"-f"_s,
                                                 number, u"-l"_s, number, pdf, u"-"_s})
                                .split(u'\n');
        while (!lines.isEmpty() && without_whitespace(lines.last()).isEmpty()) lines.removeLast();
        // The form feed that ends a page counts as whitespace. A blank page still adds a footer,
        // so footers[i] stays page i + 1.
        if (lines.isEmpty()) {
            text.footers << QString();
            continue;
        }
        text.footers << without_whitespace(lines.takeLast());
        text.body += without_whitespace(lines.join(u'\n'));
    }
    return text;
}

QList<double> page_likeness(const QString& pdf, const QString& other) {
    QList<double> likeness;
    // Only pages both files have are compared; a difference in length shows only in the page
    // counts.
    for (int page = 1, pages = qMin(pdf_pages(pdf), pdf_pages(other)); page <= pages; ++page) {
        const auto a = inked_squares(pdf, page);
        const auto b = inked_squares(other, page);
        if (!a || !b) {
            likeness << -1;
            continue;
        }
        // Union against intersection: 30 and 40 squares with 20 in common give 20 / 50 = 0.4. Two
        // blank pages count as alike.
        const qsizetype either = (*a + *b).size();
        likeness << (either == 0 ? 1.0 : double((*a & *b).size()) / double(either));
    }
    return likeness;
}

QStringList page_numbers(int pages) {
    QStringList numbers;
    for (int page = 1; page <= pages; ++page) numbers << u"第%1页，共%2页"_s.arg(page).arg(pages);
    return numbers;
}

QString expected_paper_text(const varnel::document::Reading& reading) {
    const auto& r = reading.report;
    QString text = u"命理详解"_s;
    if (!reading.birth.isEmpty()) text += u"出生"_s + reading.birth;
    text += u"年柱月柱日柱时柱"_s;
    text += u"干支"_s + r.pillars[0] + r.pillars[1] + r.pillars[2] + r.pillars[3];
    text += u"五行"_s + r.elements[0] + r.elements[1] + r.elements[2] + r.elements[3];
    text += u"生肖"_s + r.animal;
    text += r.paragraphs().join(QString());
    return without_whitespace(text);
}

QList<QStringList> pdf_fonts(const QString& pdf) {
    static const QRegularExpression space(u"\\s+"_s);
    QStringList lines = run(u"pdffonts"_s, {pdf}).split(u'\n', Qt::SkipEmptyParts);
    QList<QStringList> rows;
    // A type such as "CID TrueType" takes two columns, shifting those after it.
    for (qsizetype i = 2; i < lines.size(); ++i)  // past the heading and its rule
        rows << lines[i].split(space, Qt::SkipEmptyParts);
    return rows;
}
}  // namespace document_test
