#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "engine/charts.h"

// What the chart by the solar terms says of its conventions and of the other chart at an edge
// close by, in one wording for the window, the paper and the text file.
namespace varnel::document {
// "子时：23:00换日　起运：按分钟折算"
QString conventions_line(const engine::Conventions& conventions);
// "【另一八字】出生时间若早于 2026-02-04 04:02，八字为 …", one an alternative.
QStringList alternative_lines(const QList<engine::Alternative>& alternatives);
// What a switch of conventions changed, in one line: "按晚子时：日柱 戊戌 → 丁酉", the luck start
// where only it moved, or "两种算法结果相同".
QString switch_line(const engine::Charts& before, const engine::Charts& after,
                    const engine::Conventions& was, const engine::Conventions& now);
}  // namespace varnel::document
