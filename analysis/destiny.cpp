#include "analysis/destiny.h"

#include "analysis/texts.h"
#include "engine/chart.h"
#include "engine/nayin.h"
#include "engine/vocabulary.h"

namespace varnel::analysis {
namespace {

// The marriage key's step by the year pillar's element, in the order of engine::elements().
// 水 and 土 step alike, so their rows of keys are the same.
constexpr std::array<int, 5> kMarriageStep = {9, 3, 6, 0, 6};
// The study key's step by the year branch's index modulo 4: the branches four apart (子 辰 申,
// 丑 巳 酉, 寅 午 戌, 卯 未 亥) form one group and step alike.
constexpr std::array<int, 4> kStudyStep = {6, 9, 0, 3};

int mod12(int n) { return (n % 12 + 12) % 12; }

// Keys count on from a month or branch in a ring of twelve: 1..12, or 0 when none is formed.
int marriage_value(const QString& element, const QString& month) {
    const int e = static_cast<int>(engine::elements().indexOf(element));
    const int m = engine::month_number(month);
    if (e < 0 || m == 0) return 0;
    return mod12(m - 1 + kMarriageStep[e]) + 1;
}

int study_value(const QString& year_branch, const QString& month) {
    const int y = engine::branch_index(year_branch);
    const int m = engine::month_number(month);
    if (y < 0 || m == 0) return 0;
    return mod12(m - 1 + kStudyStep[y % 4]) + 1;
}

int health_value(const QString& hour_branch, const QString& year_branch) {
    const int h = engine::branch_index(hour_branch);
    const int y = engine::branch_index(year_branch);
    if (h < 0 || y < 0) return 0;
    return mod12(y - h) + 1;
}

QString key_text(int value) { return value == 0 ? QString() : QString::number(value); }

QStringView star_view(const QString& palace) {
    const int p = engine::branch_index(palace);
    return p < 0 ? QStringView() : texts::kStarParagraphs[p];
}
QStringView marriage_view(int key) {
    return key == 0 ? QStringView() : texts::kMarriageVerses[key - 1];
}
QStringView study_view(int key) {
    return key == 0 ? QStringView() : texts::kStudyVerses[texts::kStudyVerseOfKey[key - 1]];
}
QStringView health_view(int key) { return key == 0 ? QStringView() : texts::kHealthTexts[key - 1]; }

}  // namespace

QString destiny_palace(const QString& month, const QString& hour_branch) {
    const int m = engine::month_number(month);
    const int h = engine::branch_index(hour_branch);
    if (m == 0 || h < 0) return {};
    return engine::branches().at(mod12(16 - m - h));
}

QString star_paragraph(const QString& palace) { return star_view(palace).toString(); }

QString marriage_key(const QString& element, const QString& month) {
    return key_text(marriage_value(element, month));
}
// A key is written like a month, "1" .. "12", so it is read the same way.
QString marriage_verse(const QString& key) {
    return marriage_view(engine::month_number(key)).toString();
}

QString study_key(const QString& year_branch, const QString& month) {
    return key_text(study_value(year_branch, month));
}
QString study_verse(const QString& key) { return study_view(engine::month_number(key)).toString(); }

QString health_key(const QString& hour_branch, const QString& year_branch) {
    return key_text(health_value(hour_branch, year_branch));
}
QString health_text(const QString& key) {
    return health_view(engine::month_number(key)).toString();
}

QStringList destiny_sections(const QString& month, const QString& hour_branch,
                             const QString& gst1) {
    // The palace takes the period from gs1 and the health key takes it from the pillars
    // record; after a calculation the two agree.
    const engine::Chart pillars = engine::chart_of_record(gst1);
    // The branch is a pillar's second character; a pillar cut short has none.
    const QString year_branch = pillars.year.mid(1, 1);
    const QStringView star = star_view(destiny_palace(month, hour_branch));
    const QStringView marriage =
        marriage_view(marriage_value(engine::nayin_element(pillars.year), month));
    const QStringView study = study_view(study_value(year_branch, month));
    const QStringView health = health_view(health_value(pillars.hour.mid(1, 1), year_branch));

    // The gaps belong to the section they open; the health label follows the study verse
    // without one.
    return {star.toString(),
            QString().append(texts::kSectionGap).append(texts::kMarriageLabel).append(marriage),
            QString().append(texts::kSectionGap).append(texts::kStudyLabel).append(study),
            QString().append(texts::kHealthLabel).append(health)};
}

QString destiny_text(const QString& month, const QString& hour_branch, const QString& gst1) {
    return destiny_sections(month, hour_branch, gst1).join(QString());
}

}  // namespace varnel::analysis
