#pragma once
#include <QStringView>
#include <array>

// The fixed texts of the report, each kept here once and used by reference. They are views on
// static literals, so joining them into the report copies characters and nothing else.
namespace varnel::analysis::texts {
extern const std::array<QStringView, 12> kStarParagraphs;  // by palace, 子 first
extern const std::array<QStringView, 12> kMarriageVerses;  // by key, key 1 first
extern const std::array<QStringView, 6> kStudyVerses;
extern const std::array<int, 12> kStudyVerseOfKey;      // by key: index into kStudyVerses
extern const std::array<QStringView, 12> kHealthTexts;  // by key, key 1 first

// Pieces of the destiny text.
extern const QStringView kSectionGap;
extern const QStringView kMarriageLabel;
extern const QStringView kStudyLabel;
extern const QStringView kHealthLabel;

extern const QStringView kGeneralParagraph;
extern const std::array<QStringView, 5> kBalanceParagraphs;  // in the order of engine::elements()

// Pieces of the pillars line.
extern const QStringView kPillarsLead;
extern const QStringView kYearPillarLabel;
extern const QStringView kElementLabel;
extern const QStringView kMonthPillarLabel;
extern const QStringView kDayPillarLabel;
extern const QStringView kHourPillarLabel;
extern const QStringView kSentenceEnd;
extern const QStringView kAnimalLabel;
}  // namespace varnel::analysis::texts
