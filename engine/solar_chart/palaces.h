#pragma once
#include "engine/calendar/sexagenary.h"

// The pillars a reading takes beside the four: 胎元 (the month of conception), 胎息, and the
// palaces of life (命宫) and of the body (身宫).
namespace varnel::engine {
// The month's stem one step on and its branch three steps on: 丙寅 gives 丁巳.
Pillar tai_yuan(Pillar month);
// The stem that combines with the day's stem (甲己, 乙庚, 丙辛, 丁壬, 戊癸) over the branch
// that combines with the day's branch (子丑, 寅亥, 卯戌, 辰酉, 巳申, 午未).
Pillar tai_xi(Pillar day);

// The palaces from the year's stem, the month's branch (by the 节) and the hour's branch. Their
// branches count months from 寅 = 1 to 丑 = 12; their stems follow from the year's stem as the
// month stems do, 子 and 丑 being the eleventh and twelfth months.
Pillar ming_gong(Stem year_stem, Branch month_branch, Branch hour_branch);
Pillar shen_gong(Stem year_stem, Branch month_branch, Branch hour_branch);
}  // namespace varnel::engine
