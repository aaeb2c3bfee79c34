#include "engine/solar_chart/palaces.h"

#include "engine/lunar_chart/chart.h"

namespace varnel::engine {
// A step of the stem and three of the branch change the parity of both, so the pair is one of
// the sixty.
Pillar tai_yuan(Pillar month) {
    return *Pillar::of(stem_at(index(month.stem()) + 1), branch_at(index(month.branch()) + 3));
}

// The combining stem is five on; the combining branches sum to 1 modulo 12 (子丑 0 + 1, 寅亥
// 2 + 11, …, 午未 6 + 7). Both change parity, so the pair is one of the sixty.
Pillar tai_xi(Pillar day) {
    return *Pillar::of(stem_at(index(day.stem()) + 5), branch_at(1 - index(day.branch())));
}

// The hour counts from 寅 = 1 here too; a sum of 14 or more takes 26 instead of 14, so the
// number stays within 1 .. 12.
Pillar ming_gong(Stem year_stem, Branch month_branch, Branch hour_branch) {
    const int sum = month_of_branch(month_branch) + month_of_branch(hour_branch);
    return month_pillar(year_stem, sum >= 14 ? 26 - sum : 14 - sum);
}

// The hour counts from 子 = 1 here.
Pillar shen_gong(Stem year_stem, Branch month_branch, Branch hour_branch) {
    int number = month_of_branch(month_branch) + index(hour_branch) + 1;
    if (number > 12) number -= 12;
    return month_pillar(year_stem, number);
}
}  // namespace varnel::engine
