#pragma once
#include <QString>

#include "document/chart_paper.h"

// The whole chart by the solar terms as plain text for a terminal: columns line up in a
// fixed-width font, where a Chinese character takes two columns and a digit or a blank one.
namespace varnel::document {
// Lines ending with a line end: the pillars and what each place holds, the chart on the other side
// of each edge close by, the void branches, 胎元
// 胎息 命宫 身宫, the seasons, the relations, the 节 (and the conventions where they are not the
// defaults), the luck pillars with their years and the
// years before them, and the year in question with its months when one is chosen.
QString chart_text(const ChartPaper& paper);

// The columns a text takes in a fixed-width terminal font.
int terminal_width(const QString& text);
}  // namespace varnel::document
