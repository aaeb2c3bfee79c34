#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "engine/calendar/sexagenary.h"

// The twelve stages (十二长生) a stem passes through round the branches: where its element is
// born, grows, rules and dies.
namespace varnel::engine {
// In the order a stem passes through them: 长生 沐浴 冠带 临官 帝旺 衰 病 死 墓 绝 胎 养.
enum class Stage : std::uint8_t {
    ChangSheng,
    MuYu,
    GuanDai,
    LinGuan,
    DiWang,
    Shuai,
    Bing,
    Si,
    Mu,
    Jue,
    Tai,
    Yang
};
inline constexpr int kStages = 12;

QString text(Stage stage);

// The stage of a stem at a branch. A yang stem goes forward round the branches from its 长生,
// a yin stem backward from its own.
Stage stage(Stem stem, Branch branch);
// The branch where a stem stands in a stage: 临官 is its 禄, 帝旺 its 羊刃.
Branch branch_of_stage(Stem stem, Stage stage);

// The day stem's stage at the branch of each pillar (year, month, day, hour).
std::array<Stage, 4> stages(const std::array<Pillar, 4>& pillars);
}  // namespace varnel::engine
