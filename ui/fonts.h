#pragma once
#include <QFont>

namespace varnel::ui {
// Arial at the given size, then a Simplified Chinese face for the Han characters: left to
// Qt's own fallback they come from the Japanese face under the C locale.
QFont ui_font(int point_size, bool bold = false, bool underline = false);
}  // namespace varnel::ui
