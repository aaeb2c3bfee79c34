#include "document/paper.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QtMath>
#include <array>

using namespace Qt::StringLiterals;

namespace varnel::document {
namespace {
const QString kPaperFamily = u"LXGW WenKai"_s;
const QString kHeading = u"命理详解"_s;
const QString kBirthLabel = u"出生"_s;
const std::array<QString, 4> kPillarLabels = {u"年柱"_s, u"月柱"_s, u"日柱"_s, u"时柱"_s};
const QString kPairLabel = u"干支"_s;
const QString kElementLabel = u"五行"_s;
const QString kAnimalLabel = u"生肖"_s;
// %1 this page, %2 all pages.
const QString kPageNumber = u"第 %1 页，共 %2 页"_s;

constexpr qreal kMarginMm = 20;
constexpr qreal kBodyPoints = 12;
constexpr qreal kHeadingPoints = 18;
constexpr qreal kFooterPoints = 9;
// A reading is read, not scanned: the lines get air between them.
constexpr qreal kLineHeightPercent = 160;
// Chinese paragraphs open two characters in, whatever run of blanks the screen text uses.
constexpr int kIndentEms = 2;

// Points in the pixels that lengths inside text formats (margins, borders, padding)
// count in: the screen's logical resolution, which the layout scales to its device itself.
qreal format_points(qreal points) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    return points * dpi / 72.0;
}

qsizetype leading_blanks(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] == u' ') ++n;
    return n;
}

QTextCharFormat text_format(qreal points, bool bold = false) {
    QTextCharFormat format;
    format.setFont(paper_font(points, bold));
    return format;
}

void add_heading(QTextCursor& cursor) {
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    block.setBottomMargin(format_points(kHeadingPoints));
    cursor.setBlockFormat(block);
    cursor.insertText(kHeading, text_format(kHeadingPoints, true));
}

void fill_cell(QTextTable* table, int row, int column, const QString& text, bool label) {
    QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    cell.setBlockFormat(block);
    cell.insertText(text, text_format(kBodyPoints, label));
}

// Birth, pillars, elements and animal, each pillar in its column.
void add_table(QTextCursor& cursor, const Reading& reading) {
    const analysis::ReportPieces& r = reading.report;
    const bool with_birth = !reading.birth.isEmpty();
    const int rows = with_birth ? 5 : 4;
    QTextTableFormat format;
    format.setAlignment(Qt::AlignHCenter);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setBorder(format_points(0.75));
    format.setCellPadding(format_points(4));
    format.setCellSpacing(0);
    format.setBottomMargin(format_points(kBodyPoints));
    format.setWidth(QTextLength(QTextLength::PercentageLength, 80));
    QTextTable* table = cursor.insertTable(rows, 5, format);

    int row = 0;
    if (with_birth) {
        fill_cell(table, row, 0, kBirthLabel, true);
        table->mergeCells(row, 1, 1, 4);
        fill_cell(table, row, 1, reading.birth, false);
        ++row;
    }
    for (int i = 0; i < 4; ++i) {
        fill_cell(table, row, i + 1, kPillarLabels[i], true);
        fill_cell(table, row + 1, i + 1, r.pillars[i], false);
        fill_cell(table, row + 2, i + 1, r.elements[i], false);
    }
    fill_cell(table, row + 1, 0, kPairLabel, true);
    fill_cell(table, row + 2, 0, kElementLabel, true);
    fill_cell(table, row + 3, 0, kAnimalLabel, true);
    table->mergeCells(row + 3, 1, 1, 4);
    fill_cell(table, row + 3, 1, r.animal, false);
    cursor.movePosition(QTextCursor::End);
}

// The indent is measured on the device: unlike the margins, the layout does not scale it.
void add_paragraphs(QTextCursor& cursor, const QStringList& paragraphs,
                    const QPaintDevice& device) {
    const QTextCharFormat body = text_format(kBodyPoints);
    const qreal indent = kIndentEms * QFontMetricsF(body.font(), &device).horizontalAdvance(u'中');
    for (const QString& paragraph : paragraphs) {
        const qsizetype blanks = leading_blanks(paragraph);
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignJustify);
        block.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
        // The last one ends the text: a gap after it could only start an empty page.
        if (&paragraph != &paragraphs.last()) block.setBottomMargin(format_points(kBodyPoints / 2));
        if (blanks > 0) block.setTextIndent(indent);
        // The first goes into the block the table leaves after it.
        if (&paragraph == &paragraphs.first())
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        cursor.insertText(paragraph.mid(blanks), body);
    }
}

// The leading under the last line may reach past the page that holds its text; the text alone
// decides how many pages there are.
int pages_with_text(const QTextDocument& document) {
    const QRectF last = document.documentLayout()->blockBoundingRect(document.lastBlock());
    return qMax(1, qCeil(last.bottom() / document.pageSize().height()));
}

// The page (from 1) that holds a line: the one its middle lies on. The layout starts a line
// that would not fit on the next page, so each line lies wholly on one page.
int page_of_line(qreal top, qreal height, qreal page_height) {
    return qFloor((top + height / 2) / page_height) + 1;
}

// Draws what the layout put on one page, the painter moved so the page's top is at its origin.
// Each line of text is drawn on its own page only: asked to draw a clip, the layout also draws
// the line just above it when that line's paragraph goes on into the clip, and a PDF keeps the
// text of that line even where the clip hides it, so copied text would hold it twice.
void draw_page(QPainter& painter, const QTextDocument& document, int page) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const qreal height = document.pageSize().height();
    const QRectF sheet(0, (page - 1) * height, document.pageSize().width(), height);
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            // The table: its lines are single cells, and its borders need the layout.
            const QRectF part = layout->frameBoundingRect(frame).intersected(sheet);
            if (part.isEmpty()) continue;
            painter.save();
            painter.setClipRect(part);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = part;
            layout->draw(&painter, context);
            painter.restore();
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout* lines = block.layout();
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            if (page_of_line(origin.y() + line.y(), line.height(), height) == page)
                line.draw(&painter, origin);
        }
    }
}

// The footer is one line of small text with a gap above it, inside the margins.
qreal footer_height(const DevicePoints& pt) { return pt(kFooterPoints * 3); }
}  // namespace

QFont paper_font(qreal point_size, bool bold) {
    QFont font(kPaperFamily);
    // Shaped, the face draws the colon between two digits ("04:02") with a glyph of its own that
    // no character stands for, and the PDF's text then loses it. Neither Chinese nor the
    // digits need shaping.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPointSizeF(point_size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QPageLayout paper_page_layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> paper_document(const Reading& reading, QPagedPaintDevice& device) {
    const DevicePoints pt(device);
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&device);
    document->setDocumentMargin(0);
    document->setDefaultFont(paper_font(kBodyPoints));
    document->setPageSize(QSizeF(device.width(), device.height() - footer_height(pt)));

    QTextCursor cursor(document.get());
    add_heading(cursor);
    if (!reading.note.isEmpty()) {
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignHCenter);
        block.setBottomMargin(format_points(kBodyPoints));
        cursor.insertBlock(block);
        cursor.insertText(reading.note, text_format(kBodyPoints));
    }
    add_table(cursor, reading);
    add_paragraphs(cursor, reading.report.paragraphs(), device);
    return document;
}

bool paint_reading(const Reading& reading, QPagedPaintDevice& device, const QPageRanges& pages) {
    const std::unique_ptr<QTextDocument> document = paper_document(reading, device);
    const DevicePoints pt(device);
    const QSizeF body = document->pageSize();
    const int count = pages_with_text(*document);

    QPainter painter;
    if (!painter.begin(&device)) return false;
    bool first = true;
    for (int page = 1; page <= count; ++page) {
        if (!pages.isEmpty() && !pages.contains(page)) continue;
        if (!first && !device.newPage()) return false;
        first = false;

        painter.save();
        painter.translate(0, -(page - 1) * body.height());
        draw_page(painter, *document, page);
        painter.restore();

        painter.setFont(paper_font(kFooterPoints));
        painter.drawText(QRectF(0, body.height(), body.width(), footer_height(pt)),
                         Qt::AlignHCenter | Qt::AlignBottom, kPageNumber.arg(page).arg(count));
    }
    return painter.end();
}
}  // namespace varnel::document
