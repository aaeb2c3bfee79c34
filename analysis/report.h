#pragma once
#include <QString>
#include <QStringList>
#include <array>

#include "engine/lunar_chart/chart.h"

namespace varnel::analysis {
// The report as its pieces, for the screen's one line and for paper alike.
struct ReportPieces {
    std::array<QString, 4> pillars;   // year, month, day and hour pillar
    std::array<QString, 4> elements;  // the NaYin element of each
    QString animal;
    QString pillars_line;  // "      命理分析：年柱：…生肖属：…。  "
    QStringList destiny;   // gxj1, whole or as its sections
    QString general;
    QString balance;

    // Reading order, each piece with its own leading blanks; an empty piece is left out.
    QStringList paragraphs() const;
};

// The pieces for a chart and its destiny text (gxj1 whole, or its sections).
ReportPieces report_pieces(const engine::Chart& chart, const QStringList& destiny);

// The blanks the screen text opens with, before the first piece.
QString lead_in();

// What the window shows: the lead-in blanks, then every piece with nothing between them.
QString screen_text(const ReportPieces& pieces);

// The whole report on one line: lead-in blanks, pillars line, destiny text, general and
// balance paragraphs.
QString report_text(const engine::Chart& chart, const QString& gxj1);
}  // namespace varnel::analysis
