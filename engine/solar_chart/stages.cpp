/*
 * Places a stem in its twelve-stage round by counting branches from where its 长生 falls, forward
 * for yang stems and backward for yin. One function goes from branch to stage and another back,
 * both from the same table.
 */
#include "engine/solar_chart/stages.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
// The branch of each stem's 长生, 甲 .. 癸.
constexpr std::array<Branch, 10> kBirthBranch = {
    Branch::Hai, Branch::Wu, Branch::Yin, Branch::You,  Branch::Yin,
    Branch::You, Branch::Si, Branch::Zi,  Branch::Shen, Branch::Mao,
};

constexpr bool is_yang(Stem stem) { return index(stem) % 2 == 0; }
}  // namespace

QString text(Stage stage) {
    static const std::array<QString, kStages> texts = {
        u"长生"_s, u"沐浴"_s, u"冠带"_s, u"临官"_s, u"帝旺"_s, u"衰"_s,
        u"病"_s,   u"死"_s,   u"墓"_s,   u"绝"_s,   u"胎"_s,   u"养"_s,
    };
    return texts[static_cast<int>(stage)];
}

Stage stage(Stem stem, Branch branch) {
    const int steps = index(branch) - index(kBirthBranch[index(stem)]);
    // The remainder keeps its sign in C++, hence the second fold: 甲 at 寅 is 2 - 11 = -9, which
    // becomes 3, 临官.
    return static_cast<Stage>(((is_yang(stem) ? steps : -steps) % kStages + kStages) % kStages);
}

Branch branch_of_stage(Stem stem, Stage stage) {
    const int steps = static_cast<int>(stage);
    // The sum can leave 0..11 and relies on branch_at to wrap it: 甲's 帝旺 is 15, 卯, and 癸's is -1,
    // 亥.
    return branch_at(index(kBirthBranch[index(stem)]) + (is_yang(stem) ? steps : -steps));
}

std::array<Stage, 4> stages(const std::array<Pillar, 4>& pillars) {
    const Stem day = pillars[2].stem();
    std::array<Stage, 4> found{};
    for (int place = 0; place < 4; ++place) found[place] = stage(day, pillars[place].branch());
    return found;
}
}  // namespace varnel::engine
