#pragma once
#include <QString>
#include <QStringList>

// What a practitioner reads off each character of a chart: its element, the ten god of a stem
// against the day's stem, and the stems a branch hides.
namespace varnel::engine {
// The five elements in the order each gives birth to the next: 木 火 土 金 水.
const QStringList& generating_elements();

// The element of a stem (甲乙 木 .. 壬癸 水) or of a branch (寅卯 木, 巳午 火, 申酉 金, 亥子 水,
// 辰戌丑未 土) by its own nature; empty for anything else.
QString stem_element(const QString& stem);
QString branch_element(const QString& branch);

// The ten god of a stem seen from the day's stem: 比肩 劫财 食神 伤官 偏财 正财 七杀 正官
// 偏印 正印. Empty when either is not a stem.
QString ten_god(const QString& day_stem, const QString& stem);
// The day stem's own place in the chart.
QString day_master_text();

// The stems a branch hides, 本气 first, then 中气 and 余气 where it has them.
QStringList hidden_stems(const QString& branch);

// The two branches left out of a pillar's ten-day 旬 (空亡), "戌亥" for 甲子 .. 癸酉; empty
// for anything but a pillar.
QString void_branches(const QString& pillar);
}  // namespace varnel::engine
