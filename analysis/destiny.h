#pragma once
#include <QString>
#include <QStringList>

#include "engine/lunar_chart/chart.h"

namespace varnel::analysis {
// The months are lunar months 1..12 (a leap month counts as its month's number); the keys are
// 1..12, and a verse or text of any other number is empty.

// Palace from the month and the period's branch.
engine::Branch destiny_palace(int month, engine::Branch period);
QString star_paragraph(engine::Branch palace);

int marriage_key(engine::Element year_element, int month);
QString marriage_verse(int key);
int study_key(engine::Branch year_branch, int month);
QString study_verse(int key);
int health_key(engine::Branch hour_branch, engine::Branch year_branch);
QString health_text(int key);

// gxj1: star paragraph, marriage, study and health texts with their labels. The palace comes
// from the birth's month and period, the other keys from the year and hour pillars.
QString destiny_text(int month, const engine::Chart& chart);
// The same text as its four sections, each opening with its own gap and label: star paragraph,
// marriage, study, health. Joined with nothing between them they are gxj1.
QStringList destiny_sections(int month, const engine::Chart& chart);
}  // namespace varnel::analysis
