#include "analysis/report.h"

#include "analysis/balance.h"
#include "analysis/texts.h"
#include "engine/chart.h"
#include "engine/nayin.h"

namespace varnel::analysis {
namespace {

// The report has no line breaks of its own; this run of blanks is what sets the pillars line
// apart from the top of the text.
constexpr qsizetype kLeadInBlanks = 76;

}  // namespace

QString report_text(const QString& gst1, const QString& gxj1) {
    // A short record yields short or empty pillars; each is looked up as it stands, so a
    // pillar that is not a whole pair simply has no element.
    const auto [year, month, day, hour, animal] = engine::chart_of_record(gst1);
    const QString day_element = engine::nayin_element(day);
    const QString general = general_paragraph();
    const QString balance = balance_paragraph(day_element);

    QString text(kLeadInBlanks, u' ');
    text.reserve(kLeadInBlanks + 128 + gxj1.size() + general.size() + balance.size());
    text.append(texts::kPillarsLead)
        .append(texts::kYearPillarLabel)
        .append(year)
        .append(texts::kElementLabel)
        .append(engine::nayin_element(year))
        .append(texts::kMonthPillarLabel)
        .append(month)
        .append(texts::kElementLabel)
        .append(engine::nayin_element(month))
        .append(texts::kDayPillarLabel)
        .append(day)
        .append(texts::kElementLabel)
        .append(day_element)
        .append(texts::kHourPillarLabel)
        .append(hour)
        .append(texts::kElementLabel)
        .append(engine::nayin_element(hour))
        .append(texts::kSentenceEnd)
        .append(texts::kAnimalLabel)
        .append(animal)
        .append(texts::kSentenceEnd)
        .append(gxj1)
        .append(general)
        .append(balance);
    return text;
}

}  // namespace varnel::analysis
