#pragma once
#include <QColor>

namespace varnel::ui {
// The colours the window tables name, one place for all windows.
inline const QColor kYellow{255, 255, 0};
inline const QColor kTeal{0, 128, 128};
inline const QColor kNavy{0, 0, 128};
inline const QColor kPureBlue{0, 0, 255};
inline const QColor kLightBlue{166, 202, 240};
// The chart on the other side of an edge, marked apart from the chart itself.
inline const QColor kMaroon{128, 0, 0};
}  // namespace varnel::ui
