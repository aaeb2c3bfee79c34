#include "document/files.h"

#include <QPdfWriter>
#include <QSaveFile>

#include "document/paper.h"

using namespace Qt::StringLiterals;

namespace varnel::document {
namespace {
// What went wrong, then the system's own words for it.
QString reason(const QSaveFile& file, const QString& what) {
    return u"%1（%2）"_s.arg(what, file.errorString());
}

QString open_problem(const QSaveFile& file) {
    return reason(file, u"无法在该位置创建文件 %1"_s.arg(file.fileName()));
}

QString commit(QSaveFile& file) {
    if (file.commit()) return {};
    return reason(file, u"无法写完文件 %1"_s.arg(file.fileName()));
}
}  // namespace

QString write_pdf(const Reading& reading, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return open_problem(file);
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(paper_page_layout());
        writer.setCreator(u"varnel"_s);
        writer.setTitle(reading.birth.isEmpty() ? u"命理详解"_s
                                                : u"命理详解 %1"_s.arg(reading.birth));
        if (!paint_reading(reading, writer)) {
            file.cancelWriting();
            return reason(file, u"无法生成 PDF 文件 %1"_s.arg(path));
        }
    }
    return commit(file);
}

QByteArray text_file_bytes(const analysis::ReportPieces& report) {
    // The lead-in blanks stay on the first line: the file holds the screen's text and no other.
    QString text = analysis::lead_in();
    for (const QString& paragraph : report.paragraphs()) text.append(paragraph).append(u'\n');
    return text.toUtf8();
}

QString write_text(const analysis::ReportPieces& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return open_problem(file);
    const QByteArray bytes = text_file_bytes(report);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return reason(file, u"无法写入文件 %1"_s.arg(path));
    }
    return commit(file);
}
}  // namespace varnel::document
