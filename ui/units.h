#pragma once
#include <QFont>
#include <QMetaType>
#include <QSize>

class QScreen;
class QWidget;

namespace varnel::ui {
// The main window's table size: the largest window of the program, so the one that decides
// how much a small screen has to shrink the layout.
inline constexpr QSize kMainWindowUnits{3214, 1780};

// The size of a text as the window tables give it; Units turns it into a font.
struct Face {
    int points = 12;
    bool bold = false;
    bool underline = false;
};

// Layout units of the window tables to device-independent pixels. Where the screen has room,
// 2.5 units make a pixel: the Simplified Chinese face has a tall line (about 1.45 em), and the
// tightest boxes (a 16 pt caption 84 units high, 12 pt radio buttons and labels 76 units high)
// only hold a whole line of it at this scale; the main window comes out at 1286 x 712. A
// smaller screen gets a smaller factor, and the fonts shrink with it, so every box still holds
// its text.
class Units {
public:
    static constexpr double kRoomy = 0.4;

    constexpr Units() = default;
    constexpr Units(double pixels_per_unit, double font_scale)
        : pixels_per_unit_(pixels_per_unit), font_scale_(font_scale) {}

    // The largest factor up to kRoomy at which the main window, and a window of `extent`
    // units, fit in the screen's available geometry with a margin and room for a title bar.
    static Units for_screen(const QScreen* screen, QSize extent = {});
    // The units the widget's window was laid out in; kRoomy for a window that chose none.
    static Units of(const QWidget* widget);
    // Keeps the units on the window, where its controls find them.
    void attach(QWidget* window) const;

    int operator()(int n) const;
    QRect rect(int x, int y, int width, int height) const;
    QSize size(int width, int height) const;
    // The program's face pair at the table's size, scaled with the layout.
    QFont font(Face face) const;
    double pixels_per_unit() const { return pixels_per_unit_; }

private:
    double pixels_per_unit_ = kRoomy;
    // Points of the tables to points on this screen: the layout's shrink, and the screen's
    // logical dots per inch against the 96 the tables were drawn for.
    double font_scale_ = 1.0;
};

// Where a window whose frame's top left should be `wanted` goes instead, so that all of it, its
// title bar included, lies on the screen's available geometry within the margin. A window
// that already lies there stays where it is.
QPoint on_screen(const QScreen* screen, QPoint wanted, QSize size);

// Layout units at the roomy factor, the one every window gets on a screen with room for it.
constexpr int units(int n) { return (4 * n + 5) / 10; }
}  // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::Units)
