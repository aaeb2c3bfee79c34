#pragma once
#include <QLoggingCategory>

namespace varnel::app {
// What a fault report needs from this layer (a failed query with its error, a file refused).
// Silent by default; QT_LOGGING_RULES="varnel.app=true" (or "varnel.*=true") turns it on.
inline const QLoggingCategory& logging() {
    static const QLoggingCategory category("varnel.app", QtCriticalMsg);
    return category;
}
}  // namespace varnel::app
