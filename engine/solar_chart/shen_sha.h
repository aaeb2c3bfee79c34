#pragma once
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

#include "engine/calendar/sexagenary.h"

// The stars (神煞) of a chart: each is looked up from one character of a pillar and stands on
// the places whose stem or branch it names.
namespace varnel::engine {
// In the order a place lists them.
enum class ShenSha : std::uint8_t {
    TianYi,     // 天乙贵人, from the day's and the year's stem
    WenChang,   // 文昌, likewise
    Lu,         // 禄神, from the day's stem
    YangRen,    // 羊刃, likewise
    YiMa,       // 驿马, from the year's and the day's branch
    TaoHua,     // 桃花
    HuaGai,     // 华盖
    JiangXing,  // 将星
    JieSha,     // 劫煞
    WangShen,   // 亡神
    HongLuan,   // 红鸾, from the year's branch
    TianXi,     // 天喜
    GuChen,     // 孤辰
    GuaSu,      // 寡宿
    TianDe,     // 天德, from the month's branch
    YueDe,      // 月德
    KuiGang,    // 魁罡, the day pillar itself
};
inline constexpr int kShenSha = 17;

QString text(ShenSha star);

// The stars on each place (year, month, day, hour), each once, in ShenSha order. A star looked
// up from a branch never stands on that branch's own place.
std::array<QList<ShenSha>, 4> shen_sha(const std::array<Pillar, 4>& pillars);
}  // namespace varnel::engine
