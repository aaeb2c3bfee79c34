#include "document/files.h"

#include <QBuffer>
#include <QPdfWriter>
#include <functional>
#include <optional>

#include "core/replace_file.h"
#include "document/chart_paper.h"
#include "document/logging.h"
#include "document/paper.h"

using namespace Qt::StringLiterals;

namespace varnel::document {
namespace {
// What went wrong, then the system's own words for it.
QString reason(const QString& what, const QString& why) { return u"%1（%2）"_s.arg(what, why); }

// A PDF of the paper document's page layout, painted by `paint` into memory first, so that
// the file is replaced only by a whole one; nothing when the pages could not be laid out.
std::optional<QByteArray> painted_pdf(const QString& title,
                                      const std::function<bool(QPagedPaintDevice&)>& paint) {
    QByteArray bytes;
    {
        // The writer is gone before the bytes are taken: nothing of the file is still to come.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(paper_page_layout());
        writer.setCreator(u"varnel"_s);
        writer.setTitle(title);
        if (!paint(writer)) return std::nullopt;
    }
    return bytes;
}

FileBytes pdf_or_reason(std::optional<QByteArray> bytes, const QString& path) {
    if (!bytes) return {{}, reason(u"无法生成 PDF 文件 %1"_s.arg(path), u"排版失败"_s)};
    return {std::move(*bytes), {}};
}

// The file replaced by the bytes; the problem, which also goes to the log, when it was not.
QString replaced(const QString& path, const QByteArray& bytes) {
    const QString problem = core::replace_file(path, bytes);
    if (!problem.isEmpty())
        qCWarning(logging).noquote() << "file refused:" << path << "--" << problem;
    return problem;
}

QString replace_with(const FileBytes& made, const QString& path) {
    return made.problem.isEmpty() ? replaced(path, made.bytes) : made.problem;
}
}  // namespace

FileBytes file_bytes(const Reading& reading, FileKind kind, const QString& path) {
    if (kind == FileKind::Text) return {text_file_bytes(reading.report), {}};
    return pdf_or_reason(
        painted_pdf(reading.birth.isEmpty() ? u"命理详解"_s : u"命理详解 %1"_s.arg(reading.birth),
                    [&](QPagedPaintDevice& device) { return paint_reading(reading, device); }),
        path);
}

QString write_pdf(const Reading& reading, const QString& path) {
    return replace_with(file_bytes(reading, FileKind::Pdf, path), path);
}

QString write_chart_file(const ChartPaper& paper, const QString& path, FileKind kind) {
    if (kind == FileKind::Text)
        return replaced(path, (chart_lines(paper).join(u'\n') + u'\n').toUtf8());
    return replace_with(pdf_or_reason(painted_pdf(u"专业排盘 %1"_s.arg(paper.birth),
                                                  [&](QPagedPaintDevice& device) {
                                                      return paint_chart_paper(paper, device);
                                                  }),
                                      path),
                        path);
}

QByteArray text_file_bytes(const analysis::ReportPieces& report) {
    // The lead-in blanks stay on the first line: the file holds the screen's text and no other.
    QString text = analysis::lead_in();
    for (const QString& paragraph : report.paragraphs()) text.append(paragraph).append(u'\n');
    return text.toUtf8();
}

QString write_text(const analysis::ReportPieces& report, const QString& path) {
    return replaced(path, text_file_bytes(report));
}

FileKind file_kind(const QString& path, FileKind chosen) {
    if (path.endsWith(u".pdf"_s, Qt::CaseInsensitive)) return FileKind::Pdf;
    if (path.endsWith(u".txt"_s, Qt::CaseInsensitive)) return FileKind::Text;
    return chosen;
}

QString write_file(const Reading& reading, const QString& path, FileKind kind) {
    return kind == FileKind::Pdf ? write_pdf(reading, path) : write_text(reading.report, path);
}

QString proposed_name(const QString& word, const QString& birth, FileKind kind) {
    // The birth reads "农历1986年4月24日 午时": every file is a lunar reading, so the name
    // keeps only the date and the period, without blanks.
    QString date = birth;
    if (date.startsWith(u"农历"_s)) date.remove(0, 2);
    date.remove(u' ');
    const QString stem = date.isEmpty() ? word : word + u'_' + date;
    return stem + (kind == FileKind::Pdf ? u".pdf"_s : u".txt"_s);
}

QString proposed_file_name(const Reading& reading, FileKind kind) {
    return proposed_name(u"八字"_s, reading.birth, kind);
}
}  // namespace varnel::document
