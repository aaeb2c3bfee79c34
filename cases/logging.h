#pragma once
#include <QLoggingCategory>

namespace varnel::cases {
// What a fault report needs from this layer (a failed query with its error, a file refused).
// Silent by default; QT_LOGGING_RULES="varnel.cases=true" (or "varnel.*=true") turns it on.
inline const QLoggingCategory& logging() {
    static const QLoggingCategory category("varnel.cases", QtCriticalMsg);
    return category;
}
}  // namespace varnel::cases
