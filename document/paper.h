#pragma once
#include <QFont>
#include <QPageLayout>
#include <QPageRanges>
#include <QPaintDevice>
#include <memory>

#include "document/reading.h"

class QPagedPaintDevice;
class QTextDocument;

namespace varnel::document {
// Points in the device's pixels: the page, the painter and the footer count in these.
class DevicePoints {
public:
    explicit DevicePoints(const QPaintDevice& device) : per_point_(device.logicalDpiY() / 72.0) {}
    qreal operator()(qreal points) const { return points * per_point_; }

private:
    qreal per_point_;
};

// The face on paper. Its every glyph belongs to one character, so text copied out of a PDF is
// the report's own (a face that shares a glyph between a radical and an ideograph makes Qt's
// PDF writer name the radical).
QFont paper_font(qreal point_size, bool bold = false);

// A4 portrait with the margins of the paper document.
QPageLayout paper_page_layout();

// The reading laid out for the device's page: the heading, the birth data and the pillars with
// their elements as a table, then each piece of the report as its own paragraph. The page
// height leaves room for the footer.
std::unique_ptr<QTextDocument> paper_document(const Reading& reading, QPagedPaintDevice& device);

// Paints the pages of the reading, all of them or those in `pages`, each with its number in
// the footer. False when the device takes no painting or refuses a new page.
bool paint_reading(const Reading& reading, QPagedPaintDevice& device,
                   const QPageRanges& pages = {});
}  // namespace varnel::document
