#include "analysis/report.h"

#include "analysis/balance.h"
#include "analysis/texts.h"
#include "engine/lunar_chart/nayin.h"

namespace varnel::analysis {
namespace {

// The report has no line breaks of its own; this run of blanks is what sets the pillars line
// apart from the top of the text.
constexpr qsizetype kLeadInBlanks = 76;

}  // namespace

QStringList ReportPieces::paragraphs() const {
    QStringList list{pillars_line};
    list << destiny << general << balance;
    // Without this an empty destiny section would come back as a paragraph with nothing in it.
    list.removeAll(QString());
    return list;
}

ReportPieces report_pieces(const engine::Chart& chart, const QStringList& destiny) {
    // The label chain below reads e[0] to e[3] in this order, so a reordering would set an element
    // beside the wrong pillar.
    const std::array<engine::Pillar, 4> four = {chart.year, chart.month, chart.day, chart.hour};
    ReportPieces pieces;
    for (std::size_t i = 0; i < four.size(); ++i) {
        pieces.pillars[i] = engine::text(four[i]);
        pieces.elements[i] = engine::text(engine::nayin(four[i]));
    }
    const auto& [year, month, day, hour] = pieces.pillars;
    pieces.animal = engine::animal_text(engine::animal(chart));
    const QString& animal = pieces.animal;
    const auto& e = pieces.elements;
    pieces.pillars_line.reserve(128);
    pieces.pillars_line.append(texts::kPillarsLead)
        .append(texts::kYearPillarLabel)
        .append(year)
        .append(texts::kElementLabel)
        .append(e[0])
        .append(texts::kMonthPillarLabel)
        .append(month)
        .append(texts::kElementLabel)
        .append(e[1])
        .append(texts::kDayPillarLabel)
        .append(day)
        .append(texts::kElementLabel)
        .append(e[2])
        .append(texts::kHourPillarLabel)
        .append(hour)
        .append(texts::kElementLabel)
        .append(e[3])
        .append(texts::kSentenceEnd)
        .append(texts::kAnimalLabel)
        .append(animal)
        .append(texts::kSentenceEnd);
    pieces.destiny = destiny;
    pieces.general = general_paragraph();
    pieces.balance = balance_paragraph(engine::nayin(chart.day));
    return pieces;
}

QString lead_in() { return QString(kLeadInBlanks, u' '); }

QString screen_text(const ReportPieces& pieces) {
    const QStringList paragraphs = pieces.paragraphs();
    // Paragraphs of 100 and 200 characters give 376 with the lead-in, so the appends need no
    // further growth.
    qsizetype size = kLeadInBlanks;
    for (const QString& p : paragraphs) size += p.size();
    QString text = lead_in();
    text.reserve(size);
    for (const QString& p : paragraphs) text.append(p);
    return text;
}

QString report_text(const engine::Chart& chart, const QString& gxj1) {
    // The whole text goes in as a list of one; sections would join to the same characters.
    return screen_text(report_pieces(chart, {gxj1}));
}

}  // namespace varnel::analysis
