#include "engine/solar_chart/seasons.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
using S = Season;
// By the month's branch, 子 .. 亥, each row in Element's order 金 木 水 火 土. The element the
// month belongs to rules (旺), the one it gives birth to rises (相), its mother rests (休), the
// one that overcomes it is held (囚) and the one it overcomes dies (死).
constexpr std::array<Season, 5> kWater = {S::Xiu, S::Xiang, S::Wang, S::Si, S::Qiu};
constexpr std::array<Season, 5> kWood = {S::Qiu, S::Wang, S::Xiu, S::Xiang, S::Si};
constexpr std::array<Season, 5> kFire = {S::Si, S::Xiu, S::Qiu, S::Wang, S::Xiang};
constexpr std::array<Season, 5> kMetal = {S::Wang, S::Si, S::Xiang, S::Qiu, S::Xiu};
constexpr std::array<Season, 5> kEarth = {S::Xiang, S::Qiu, S::Si, S::Xiu, S::Wang};
constexpr std::array<std::array<Season, 5>, 12> kByMonth = {
    kWater, kEarth, kWood,  kWood,  kEarth, kFire,   // 子 丑 寅 卯 辰 巳
    kFire,  kEarth, kMetal, kMetal, kEarth, kWater,  // 午 未 申 酉 戌 亥
};
}  // namespace

QString text(Season season) {
    static const std::array<QString, 5> texts = {u"旺"_s, u"相"_s, u"休"_s, u"囚"_s, u"死"_s};
    return texts[static_cast<int>(season)];
}

std::array<Season, 5> seasons(Branch month_branch) { return kByMonth[index(month_branch)]; }
}  // namespace varnel::engine
