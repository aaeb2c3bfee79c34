#pragma once
#include <QString>
#include <QStringList>

// The README's chart, lunar 1986-4-24 午 (丙寅 癸巳 丙子 甲午, 虎), and its reading as written
// down once in tests/data/worked_chart.txt: the text file's bytes, the lead-in blanks and then
// one paragraph a line.
namespace worked_chart {
inline const QString kGst1 = QStringLiteral("丙寅癸巳丙子甲午虎");
inline const QString kMonth = QStringLiteral("4");
inline const QString kDay = QStringLiteral("24");
inline const QString kPeriod = QStringLiteral("午");
inline const QString kBirth = QStringLiteral("农历1986年4月24日 午时");
inline const QString kFile = QStringLiteral("worked_chart.txt");

QByteArray file_bytes();
// The window's text: the file without its line ends.
QString screen_text();
// The destiny text gxj1: the file's second to fifth lines, its four sections.
QString destiny_text();
}  // namespace worked_chart
