#pragma once
#include <QString>

namespace varnel::analysis {
// The whole report on one line: lead-in blanks, pillars line, destiny text, general and
// balance paragraphs. A short gst1 gives empty pillars and animal where it supplies none and
// never fails.
QString report_text(const QString& gst1, const QString& gxj1);
}  // namespace varnel::analysis
