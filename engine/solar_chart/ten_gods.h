#pragma once
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

#include "engine/calendar/sexagenary.h"

// What a practitioner reads off each character of a chart: its element, the ten god of a stem
// against the day's stem, the stems a branch hides and the void branches of a pillar.
namespace varnel::engine {
// The five elements in the order each gives birth to the next: 木 火 土 金 水, the order the
// chart by the solar terms counts and draws them in.
const std::array<Element, 5>& generating_elements();

// The element of a stem (甲乙 木 .. 壬癸 水) or of a branch (寅卯 木, 巳午 火, 申酉 金, 亥子 水,
// 辰戌丑未 土) by its own nature.
Element element_of(Stem stem);
Element element_of(Branch branch);

// The ten gods, in pairs along the generating cycle from the day's own element, the one of the
// same polarity first.
enum class TenGod : std::uint8_t {
    Friend,          // 比肩
    RobWealth,       // 劫财
    EatingGod,       // 食神
    HurtingOfficer,  // 伤官
    IndirectWealth,  // 偏财
    DirectWealth,    // 正财
    SevenKillings,   // 七杀
    DirectOfficer,   // 正官
    IndirectSeal,    // 偏印
    DirectSeal,      // 正印
};
// The ten god of a stem seen from the day's stem.
TenGod ten_god(Stem day, Stem other);
// 比肩 劫财 食神 伤官 偏财 正财 七杀 正官 偏印 正印.
QString text(TenGod god);
// The day stem's own place in the chart, which has no god of its own.
QString day_master_text();

// The stems a branch hides, 本气 first, then 中气 and 余气 where it has them.
QList<Stem> hidden_stems(Branch branch);

// The two branches left out of a pillar's ten-day 旬 (空亡), 戌亥 for 甲子 .. 癸酉.
std::array<Branch, 2> void_branches(Pillar pillar);
}  // namespace varnel::engine
