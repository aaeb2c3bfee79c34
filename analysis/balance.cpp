/*
 * Copies the report's two closing paragraphs out of the static texts, the second picked by element
 * index.
 */
#include "analysis/balance.h"

#include "analysis/texts.h"

namespace varnel::analysis {

QString general_paragraph() { return texts::kGeneralParagraph.toString(); }

QString balance_paragraph(engine::Element day_element) {
    return texts::kBalanceParagraphs[engine::index(day_element)].toString();
}

}  // namespace varnel::analysis
