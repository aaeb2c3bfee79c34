#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// The chart's vocabulary as values: a stem, a branch, a pillar of the sixty-pair cycle and an
// element are numbers the rules count with; their characters are views made where they are shown.
namespace varnel::engine {
// In cycle order, 甲 .. 癸.
enum class Stem : std::uint8_t { Jia, Yi, Bing, Ding, Wu, Ji, Geng, Xin, Ren, Gui };
// In cycle order, 子 .. 亥; the zodiac animals follow it.
enum class Branch : std::uint8_t { Zi, Chou, Yin, Mao, Chen, Si, Wu, Wei, Shen, You, Xu, Hai };
// In the order every table enumerates them: 金 木 水 火 土.
enum class Element : std::uint8_t { Metal, Wood, Water, Fire, Earth };

// 0-based index in cycle order, and back; the index is taken modulo 10 or 12.
constexpr int index(Stem stem) { return static_cast<int>(stem); }
constexpr int index(Branch branch) { return static_cast<int>(branch); }
constexpr int index(Element element) { return static_cast<int>(element); }
constexpr Stem stem_at(int index) { return static_cast<Stem>((index % 10 + 10) % 10); }
constexpr Branch branch_at(int index) { return static_cast<Branch>((index % 12 + 12) % 12); }

// One of the sixty pairs. A yang stem never meets a yin branch, so a pillar is held as its place
// in the cycle and every pillar there is one of the sixty.
class Pillar {
public:
    constexpr Pillar() = default;  // 甲子
    // Position 1 = 甲子 .. 60 = 癸亥; any other count folds into the cycle (61 is 甲子 again).
    static constexpr Pillar at(int position) { return Pillar(((position - 1) % 60 + 60) % 60); }
    // The pair of a stem and a branch; nothing when they differ in parity.
    static std::optional<Pillar> of(Stem stem, Branch branch);

    constexpr int position() const { return index_ + 1; }
    constexpr Stem stem() const { return stem_at(index_); }
    constexpr Branch branch() const { return branch_at(index_); }
    constexpr bool operator==(const Pillar&) const = default;

private:
    constexpr explicit Pillar(int index) : index_(index) {}
    int index_ = 0;  // 0 = 甲子 .. 59 = 癸亥
};

// The characters people read: one for a stem, a branch, an element or an animal, two for a
// pillar, stem first.
QString text(Stem stem);
QString text(Branch branch);
QString text(Element element);
QString text(Pillar pillar);
QString animal_text(Branch branch);  // 鼠 for 子 .. 猪 for 亥

// The values a text names exactly (no blanks, nothing more); nothing for any other text.
std::optional<Stem> stem_of_text(const QString& text);
std::optional<Branch> branch_of_text(const QString& text);
std::optional<Element> element_of_text(const QString& text);
std::optional<Pillar> pillar_of_text(const QString& text);
}  // namespace varnel::engine
