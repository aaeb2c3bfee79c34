#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace varnel::analysis {
// The report as its pieces, for the screen's one line and for paper alike.
struct ReportPieces {
    std::array<QString, 4> pillars;   // year, month, day and hour pillar as the record gives them
    std::array<QString, 4> elements;  // the NaYin element of each, empty for no whole pair
    QString animal;
    QString pillars_line;  // "      命理分析：年柱：…生肖属：…。  "
    QStringList destiny;   // gxj1, whole or as its sections
    QString general;
    QString balance;  // empty when the day pillar has no element

    // Reading order, each piece with its own leading blanks; an empty piece is left out.
    QStringList paragraphs() const;
};

// The pieces for the pillars record and the destiny text (gxj1 whole, or its sections).
// A short gst1 gives empty pillars and animal where it supplies none and never fails.
ReportPieces report_pieces(const QString& gst1, const QStringList& destiny);

// The blanks the screen text opens with, before the first piece.
QString lead_in();

// What the window shows: the lead-in blanks, then every piece with nothing between them.
QString screen_text(const ReportPieces& pieces);

// The whole report on one line: lead-in blanks, pillars line, destiny text, general and
// balance paragraphs.
QString report_text(const QString& gst1, const QString& gxj1);
}  // namespace varnel::analysis
