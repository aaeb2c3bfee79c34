#pragma once
#include <QString>
#include <QStringList>

namespace varnel::analysis {
// Palace branch from the month text "1".."12" and the period's branch; empty otherwise.
QString destiny_palace(const QString& month, const QString& hour_branch);
QString star_paragraph(const QString& palace);

// Keys are "1".."12" as text, empty when they cannot be formed.
QString marriage_key(const QString& element, const QString& month);
QString marriage_verse(const QString& key);
QString study_key(const QString& year_branch, const QString& month);
QString study_verse(const QString& key);
QString health_key(const QString& hour_branch, const QString& year_branch);
QString health_text(const QString& key);

// gxj1: star paragraph, marriage, study and health texts with their labels. The palace comes
// from the month (gy1) and the period's branch (gs1); the other keys from the pillars record.
// A text whose key cannot be formed is left out and its label stays.
QString destiny_text(const QString& month, const QString& hour_branch, const QString& gst1);
// The same text as its four sections, each opening with its own gap and label: star paragraph,
// marriage, study, health. Joined with nothing between them they are gxj1.
QStringList destiny_sections(const QString& month, const QString& hour_branch, const QString& gst1);
}  // namespace varnel::analysis
