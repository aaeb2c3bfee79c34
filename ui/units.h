#pragma once

namespace varnel::ui {
// Layout units of the window tables to device-independent pixels, the same for every window.
// 2.5 units a pixel, rounded: the Simplified Chinese face has a tall line (about 1.45 em), and
// the tightest boxes (a 16 pt caption 84 units high, 12 pt radio buttons and labels 76 units
// high) only hold a whole line of it at this scale. The main window comes out at 1286 x 712.
constexpr int units(int n) { return (4 * n + 5) / 10; }
}  // namespace varnel::ui
