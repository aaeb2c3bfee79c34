#include "document/files.h"

#include <unistd.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <functional>

#include "document/chart_paper.h"
#include "document/paper.h"

using namespace Qt::StringLiterals;

namespace varnel::document {
namespace {
// What went wrong, then the system's own words for it.
QString reason(const QString& what, const QString& why) { return u"%1（%2）"_s.arg(what, why); }

// The bytes go to the temporary file unbuffered, so a full disk shows at the
// write itself: left in a buffer, they would be written while committing, where Qt does not
// report a failure and the rename would put a short file in place of the old one. Synced
// before the rename, so the new name never points at bytes that are not on the disk.
QString replace_whole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return reason(u"无法在该位置创建文件 %1"_s.arg(path), file.errorString());
    // A disk with room for part of the bytes takes that part without a word; only the write
    // of the rest fails, and says why (the disk is full).
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0) {
            const QString problem = reason(u"无法写入文件 %1"_s.arg(path), file.errorString());
            file.cancelWriting();
            return problem;
        }
        written += now;
    }
    if (::fsync(file.handle()) != 0) {
        const QString problem =
            reason(u"无法写入文件 %1"_s.arg(path), QString::fromLocal8Bit(std::strerror(errno)));
        file.cancelWriting();
        return problem;
    }
    if (!file.commit()) return reason(u"无法写完文件 %1"_s.arg(path), file.errorString());
    return {};
}

// A PDF of the paper document's page layout, painted by `paint` into memory first, so that
// the file is replaced only by a whole one.
QString write_painted_pdf(const QString& path, const QString& title,
                          const std::function<bool(QPagedPaintDevice&)>& paint) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(paper_page_layout());
        writer.setCreator(u"varnel"_s);
        writer.setTitle(title);
        if (!paint(writer)) return reason(u"无法生成 PDF 文件 %1"_s.arg(path), u"排版失败"_s);
    }
    return replace_whole(path, bytes);
}
}  // namespace

QString write_pdf(const Reading& reading, const QString& path) {
    return write_painted_pdf(
        path, reading.birth.isEmpty() ? u"命理详解"_s : u"命理详解 %1"_s.arg(reading.birth),
        [&](QPagedPaintDevice& device) { return paint_reading(reading, device); });
}

QString write_chart_file(const ChartPaper& paper, const QString& path, FileKind kind) {
    if (kind == FileKind::Text)
        return replace_whole(path, (chart_lines(paper).join(u'\n') + u'\n').toUtf8());
    return write_painted_pdf(
        path, u"专业排盘 %1"_s.arg(paper.birth),
        [&](QPagedPaintDevice& device) { return paint_chart_paper(paper, device); });
}

QByteArray text_file_bytes(const analysis::ReportPieces& report) {
    // The lead-in blanks stay on the first line: the file holds the screen's text and no other.
    QString text = analysis::lead_in();
    for (const QString& paragraph : report.paragraphs()) text.append(paragraph).append(u'\n');
    return text.toUtf8();
}

QString write_text(const analysis::ReportPieces& report, const QString& path) {
    return replace_whole(path, text_file_bytes(report));
}

FileKind file_kind(const QString& path, FileKind chosen) {
    if (path.endsWith(u".pdf"_s, Qt::CaseInsensitive)) return FileKind::Pdf;
    if (path.endsWith(u".txt"_s, Qt::CaseInsensitive)) return FileKind::Text;
    return chosen;
}

QString write_file(const Reading& reading, const QString& path, FileKind kind) {
    return kind == FileKind::Pdf ? write_pdf(reading, path) : write_text(reading.report, path);
}

QString proposed_file_name(const Reading& reading, FileKind kind) {
    // The birth reads "农历1986年4月24日 午时": every file is a lunar reading, so the name
    // keeps only the date and the period, without blanks.
    QString birth = reading.birth;
    if (birth.startsWith(u"农历"_s)) birth.remove(0, 2);
    birth.remove(u' ');
    const QString stem = birth.isEmpty() ? u"八字"_s : u"八字_"_s + birth;
    return stem + (kind == FileKind::Pdf ? u".pdf"_s : u".txt"_s);
}
}  // namespace varnel::document
