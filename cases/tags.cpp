#include "cases/tags.h"

#include <QRegularExpression>

#include "cases/case.h"
#include "core/blanks.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
Result<QStringList> tags_of_text(const QString& text) {
    static const QRegularExpression separator(u"[,，]"_s);
    QStringList tags;
    for (const QString& part : text.split(separator)) {
        const QString tag = core::trim_blanks(part);
        if (breaks_the_line(tag))
            return Error{Error::Kind::BadText, u"标签只能是一行文字，不能含制表符或换行！"_s};
        if (!tag.isEmpty() && !tags.contains(tag)) tags.append(tag);
    }
    return tags;
}

QString tags_text(const QStringList& tags) {
    // No tags are an empty text, never a null, which the library's column refuses.
    return tags.isEmpty() ? u""_s : tags.join(u',');
}
}  // namespace varnel::cases
