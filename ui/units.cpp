#include "ui/units.h"

#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/fonts.h"

namespace varnel::ui {
namespace {
// Free pixels kept between a window and each edge of the screen's available geometry.
constexpr int kScreenMargin = 16;
// A window manager's title bar and frame, which a window's own geometry does not count.
constexpr int kFrameAllowance = 40;
// The font size the tables were drawn at, in dots per inch.
constexpr double kTableDpi = 96.0;
constexpr char kProperty[] = "varnel_units";
}  // namespace

Units Units::for_screen(const QScreen* screen, QSize extent) {
    if (!screen) return Units();
    const QRect room = screen->availableGeometry();
    const QSize largest = extent.expandedTo(kMainWindowUnits);
    const double across = double(room.width() - 2 * kScreenMargin) / largest.width();
    const double down =
        double(room.height() - 2 * kScreenMargin - kFrameAllowance) / largest.height();
    const double factor = std::max(0.05, std::min({kRoomy, across, down}));
    const double dpi = screen->logicalDotsPerInchY();
    return Units(factor, factor / kRoomy * (dpi > 0 ? kTableDpi / dpi : 1.0));
}

Units Units::of(const QWidget* widget) {
    const QVariant kept = widget ? widget->window()->property(kProperty) : QVariant();
    return kept.canConvert<Units>() ? kept.value<Units>() : Units();
}

void Units::attach(QWidget* window) const {
    window->setProperty(kProperty, QVariant::fromValue(*this));
}

QPoint on_screen(const QScreen* screen, QPoint wanted, QSize size) {
    if (!screen) return wanted;
    const QRect room = screen->availableGeometry().adjusted(kScreenMargin, kScreenMargin,
                                                            -kScreenMargin, -kScreenMargin);
    const int right = std::max(room.left(), room.right() + 1 - size.width());
    const int bottom = std::max(room.top(), room.bottom() + 1 - size.height() - kFrameAllowance);
    return QPoint(std::clamp(wanted.x(), room.left(), right),
                  std::clamp(wanted.y(), room.top(), bottom));
}

int Units::operator()(int n) const {
    // At the roomy factor exactly the integer rounding the tables have always had.
    if (pixels_per_unit_ == kRoomy) return units(n);
    return static_cast<int>(std::lround(n * pixels_per_unit_));
}

QRect Units::rect(int x, int y, int width, int height) const {
    return QRect((*this)(x), (*this)(y), (*this)(width), (*this)(height));
}

QSize Units::size(int width, int height) const { return QSize((*this)(width), (*this)(height)); }

QFont Units::font(Face face) const {
    QFont font = ui_font(face.points, face.bold, face.underline);
    if (font_scale_ != 1.0) font.setPointSizeF(face.points * font_scale_);
    return font;
}
}  // namespace varnel::ui
