#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace varnel::engine {
// The ten heavenly stems, 甲 .. 癸, in cycle order.
const QStringList& stems();
// The twelve earthly branches, 子 .. 亥, in cycle order (index 0 = 子).
const QStringList& branches();
// The twelve zodiac animals in branch order (鼠 for 子 .. 猪 for 亥).
const QStringList& animals();
// The five elements in the order every table enumerates them: 金 木 水 火 土.
const QStringList& elements();
// The twelve item texts of the period list, "丑(1:00--2:59)" first, "子(23:00--0:59)" last.
const QStringList& period_items();

// The sixty pairs in cycle order, index 0 = 甲子.
const std::array<QString, 60>& cycle_pairs();

// Folds a positive count into the sixty-pair cycle: 1..60, a multiple of 60 gives 60.
int cycle_fold(int n);
QString cycle_pair(int position);  // 1 = 甲子 ... 60 = 癸亥
QString pair_stem(const QString& pair);
QString pair_branch(const QString& pair);
// The animal of a branch character, empty for anything else.
QString zodiac_animal(const QString& branch);

// 0-based index of a branch character (子 = 0 .. 亥 = 11), -1 for anything else.
int branch_index(const QString& branch);
// 0-based index of a stem character (甲 = 0 .. 癸 = 9), -1 for anything else.
int stem_index(const QString& stem);
// 1-based group of a stem's pair (甲己 = 1 .. 戊癸 = 5), 0 for anything else.
int stem_group(const QString& stem);
// Cycle position 1..60 of the pair joining 0-based stem and branch indices; 0 when the two
// differ in parity (a yang stem never meets a yin branch) or lie outside their ranges.
int pair_position(int stem_index, int branch_index);
}  // namespace varnel::engine
