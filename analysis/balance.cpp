#include "analysis/balance.h"

#include "analysis/texts.h"
#include "engine/vocabulary.h"

namespace varnel::analysis {

QString general_paragraph() { return texts::kGeneralParagraph.toString(); }

QString balance_paragraph(const QString& day_element) {
    const auto e = engine::elements().indexOf(day_element);
    return e < 0 ? QString() : texts::kBalanceParagraphs[e].toString();
}

}  // namespace varnel::analysis
