#pragma once

namespace ui {
// Layout units of the window tables to device-independent pixels, the same for every window.
constexpr int units(int n) { return (n + 2) / 4; }
}  // namespace ui
