#include "analysis/destiny.h"

#include "analysis/texts.h"
#include "engine/lunar_chart/nayin.h"

namespace varnel::analysis {
namespace {

using engine::Branch;
using engine::index;

// The marriage key's step by the year pillar's element, in the order of engine::Element.
// 水 and 土 step alike, so their rows of keys are the same.
constexpr std::array<int, 5> kMarriageStep = {9, 3, 6, 0, 6};
// The study key's step by the year branch's index modulo 4: the branches four apart (子 辰 申,
// 丑 巳 酉, 寅 午 戌, 卯 未 亥) form one group and step alike.
constexpr std::array<int, 4> kStudyStep = {6, 9, 0, 3};

// Keys count on from a month or branch in a ring of twelve: 1..12.
int ring_of_twelve(int n) { return (n % 12 + 12) % 12 + 1; }

bool is_key(int key) { return key >= 1 && key <= 12; }

// The texts by key, as views: the destiny text joins them without copying each first. A number
// that is no key has no text.
QStringView star_view(Branch palace) { return texts::kStarParagraphs[index(palace)]; }
QStringView marriage_view(int key) {
    return is_key(key) ? texts::kMarriageVerses[key - 1] : QStringView();
}
QStringView study_view(int key) {
    return is_key(key) ? texts::kStudyVerses[texts::kStudyVerseOfKey[key - 1]] : QStringView();
}
QStringView health_view(int key) {
    return is_key(key) ? texts::kHealthTexts[key - 1] : QStringView();
}

}  // namespace

Branch destiny_palace(int month, Branch period) {
    return engine::branch_at(16 - month - index(period));
}

QString star_paragraph(Branch palace) { return star_view(palace).toString(); }

int marriage_key(engine::Element year_element, int month) {
    return ring_of_twelve(month - 1 + kMarriageStep[index(year_element)]);
}
QString marriage_verse(int key) { return marriage_view(key).toString(); }

int study_key(Branch year_branch, int month) {
    return ring_of_twelve(month - 1 + kStudyStep[index(year_branch) % 4]);
}
QString study_verse(int key) { return study_view(key).toString(); }

int health_key(Branch hour_branch, Branch year_branch) {
    return ring_of_twelve(index(year_branch) - index(hour_branch));
}
QString health_text(int key) { return health_view(key).toString(); }

QStringList destiny_sections(int month, const engine::Chart& chart) {
    const Branch year_branch = chart.year.branch();
    const QStringView star = star_view(destiny_palace(month, chart.hour.branch()));
    const QStringView marriage = marriage_view(marriage_key(engine::nayin(chart.year), month));
    const QStringView study = study_view(study_key(year_branch, month));
    const QStringView health = health_view(health_key(chart.hour.branch(), year_branch));

    // The gaps belong to the section they open; the health label follows the study verse
    // without one.
    return {star.toString(),
            QString().append(texts::kSectionGap).append(texts::kMarriageLabel).append(marriage),
            QString().append(texts::kSectionGap).append(texts::kStudyLabel).append(study),
            QString().append(texts::kHealthLabel).append(health)};
}

QString destiny_text(int month, const engine::Chart& chart) {
    return destiny_sections(month, chart).join(QString());
}

}  // namespace varnel::analysis
