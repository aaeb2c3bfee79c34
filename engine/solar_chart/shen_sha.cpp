#include "engine/solar_chart/shen_sha.h"

#include <initializer_list>
#include <utility>

#include "engine/solar_chart/relations.h"
#include "engine/solar_chart/stages.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
using B = Branch;
using S = Stem;
constexpr int kYear = 0, kMonth = 1, kDay = 2, kNone = -1;

// By stem, 甲 .. 癸.
constexpr std::array<std::array<Branch, 2>, 10> kTianYi = {{
    {B::Chou, B::Wei},
    {B::Zi, B::Shen},
    {B::Hai, B::You},
    {B::Hai, B::You},
    {B::Chou, B::Wei},
    {B::Zi, B::Shen},
    {B::Chou, B::Wei},
    {B::Yin, B::Wu},
    {B::Mao, B::Si},
    {B::Mao, B::Si},
}};
constexpr std::array<Branch, 10> kWenChang = {B::Si,  B::Wu,  B::Shen, B::You, B::Shen,
                                              B::You, B::Hai, B::Zi,   B::Yin, B::Mao};

// By the row of the branch's 三合 in three_combinations(): 申子辰, 亥卯未, 寅午戌, 巳酉丑.
struct FrameStar {
    ShenSha star;
    std::array<Branch, 4> branch;
};
constexpr std::array<FrameStar, 6> kFrameStars = {{
    {ShenSha::YiMa, {B::Yin, B::Si, B::Shen, B::Hai}},
    {ShenSha::TaoHua, {B::You, B::Zi, B::Mao, B::Wu}},
    {ShenSha::HuaGai, {B::Chen, B::Wei, B::Xu, B::Chou}},
    {ShenSha::JiangXing, {B::Zi, B::Mao, B::Wu, B::You}},
    {ShenSha::JieSha, {B::Si, B::Shen, B::Hai, B::Yin}},
    {ShenSha::WangShen, {B::Hai, B::Yin, B::Si, B::Shen}},
}};
constexpr std::array<Stem, 4> kYueDe = {S::Ren, S::Jia, S::Bing, S::Geng};

// By the row of the year's 三会 in three_meetings(): 寅卯辰, 巳午未, 申酉戌, 亥子丑.
constexpr std::array<Branch, 4> kGuChen = {B::Si, B::Shen, B::Hai, B::Yin};
constexpr std::array<Branch, 4> kGuaSu = {B::Chou, B::Chen, B::Wei, B::Xu};

// By the month's branch, 子 .. 亥: a stem for some months, a branch for others.
struct TianDe {
    bool on_stem;
    int value;  // the stem's or the branch's index
};
constexpr TianDe on_stem_of(Stem s) { return {true, index(s)}; }
constexpr TianDe on_branch_of(Branch b) { return {false, index(b)}; }
constexpr std::array<TianDe, 12> kTianDe = {
    on_branch_of(B::Si), on_stem_of(S::Geng),  on_stem_of(S::Ding),  on_branch_of(B::Shen),
    on_stem_of(S::Ren),  on_stem_of(S::Xin),   on_branch_of(B::Hai), on_stem_of(S::Jia),
    on_stem_of(S::Gui),  on_branch_of(B::Yin), on_stem_of(S::Bing),  on_stem_of(S::Yi),
};

constexpr std::array<std::pair<Stem, Branch>, 4> kKuiGang = {{
    {S::Geng, B::Chen},
    {S::Geng, B::Xu},
    {S::Ren, B::Chen},
    {S::Wu, B::Xu},
}};

class Marks {
public:
    explicit Marks(const std::array<Pillar, 4>& pillars) : pillars_(pillars) {}

    // On every place whose branch is the one named, but the place it was looked up from.
    void on_branch(ShenSha star, Branch branch, int from = kNone) {
        for (int place = 0; place < 4; ++place) {
            if (place != from && pillars_[place].branch() == branch) mark(place, star);
        }
    }
    void on_stem(ShenSha star, Stem stem) {
        for (int place = 0; place < 4; ++place) {
            if (pillars_[place].stem() == stem) mark(place, star);
        }
    }
    void mark(int place, ShenSha star) { stars_[place] |= 1u << static_cast<int>(star); }

    std::array<QList<ShenSha>, 4> lists() const {
        std::array<QList<ShenSha>, 4> lists;
        for (int place = 0; place < 4; ++place) {
            for (int star = 0; star < kShenSha; ++star)
                if (stars_[place] & (1u << star)) lists[place].append(static_cast<ShenSha>(star));
        }
        return lists;
    }

private:
    const std::array<Pillar, 4>& pillars_;
    std::array<std::uint32_t, 4> stars_{};
};
}  // namespace

QString text(ShenSha star) {
    static const std::array<QString, kShenSha> texts = {
        u"天乙贵人"_s, u"文昌"_s, u"禄神"_s, u"羊刃"_s, u"驿马"_s, u"桃花"_s,
        u"华盖"_s,     u"将星"_s, u"劫煞"_s, u"亡神"_s, u"红鸾"_s, u"天喜"_s,
        u"孤辰"_s,     u"寡宿"_s, u"天德"_s, u"月德"_s, u"魁罡"_s,
    };
    return texts[static_cast<int>(star)];
}

std::array<QList<ShenSha>, 4> shen_sha(const std::array<Pillar, 4>& pillars) {
    Marks marks(pillars);
    const Stem day_stem = pillars[kDay].stem();
    for (Stem from : {day_stem, pillars[kYear].stem()}) {
        for (Branch branch : kTianYi[index(from)]) marks.on_branch(ShenSha::TianYi, branch);
        marks.on_branch(ShenSha::WenChang, kWenChang[index(from)]);
    }
    // The 禄 is the stem's 临官 and the 羊刃 its 帝旺, so a yin stem's 羊刃 is the branch
    // before its 禄 (乙 寅, 癸 亥).
    marks.on_branch(ShenSha::Lu, branch_of_stage(day_stem, Stage::LinGuan));
    marks.on_branch(ShenSha::YangRen, branch_of_stage(day_stem, Stage::DiWang));
    for (int from : {kYear, kDay}) {
        const int row = row_of(three_combinations(), pillars[from].branch());
        for (const FrameStar& frame : kFrameStars)
            marks.on_branch(frame.star, frame.branch[row], from);
    }
    const Branch year_branch = pillars[kYear].branch();
    const Branch hong_luan = branch_at(3 - index(year_branch));
    marks.on_branch(ShenSha::HongLuan, hong_luan, kYear);
    marks.on_branch(ShenSha::TianXi, branch_at(index(hong_luan) + 6), kYear);
    const int meeting = row_of(three_meetings(), year_branch);
    marks.on_branch(ShenSha::GuChen, kGuChen[meeting], kYear);
    marks.on_branch(ShenSha::GuaSu, kGuaSu[meeting], kYear);
    // 天德 and 月德 fall on stems as well: a month's own stem may carry them (a 壬辰 month its
    // 天德, a 丙寅 month its 月德). No month's 天德 branch is its own branch.
    const Branch month_branch = pillars[kMonth].branch();
    const TianDe tian_de = kTianDe[index(month_branch)];
    if (tian_de.on_stem)
        marks.on_stem(ShenSha::TianDe, stem_at(tian_de.value));
    else
        marks.on_branch(ShenSha::TianDe, branch_at(tian_de.value), kMonth);
    marks.on_stem(ShenSha::YueDe, kYueDe[row_of(three_combinations(), month_branch)]);
    for (const auto& [stem, branch] : kKuiGang) {
        if (pillars[kDay].stem() == stem && pillars[kDay].branch() == branch)
            marks.mark(kDay, ShenSha::KuiGang);
    }
    return marks.lists();
}
}  // namespace varnel::engine
