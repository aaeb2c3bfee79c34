#include "access/gbk.h"

#include <QHash>
#include <QStringEncoder>

namespace varnel::access {
namespace {
// Appends the text's bytes, or nothing when the code page lacks one of its characters. The
// converter is reset first: it keeps state and flags errors until then.
bool append_encoded(QStringEncoder& encoder, QStringView text, QByteArray& out) {
    encoder.resetState();
    const QByteArray bytes = encoder.encode(text);
    // A lone surrogate may vanish without an error being raised; that counts as a failure.
    if (!encoder.isValid() || encoder.hasError() || (bytes.isEmpty() && !text.isEmpty()))
        return false;
    out += bytes;
    return true;
}
}  // namespace

QByteArray gbk_bytes(const QString& text) {
    QStringEncoder gbk("GBK", QStringConverter::Flag::Stateless);
    QByteArray whole;
    if (append_encoded(gbk, text, whole)) return whole;
    // Some character is missing from GBK: go one code point at a time, so only that one takes
    // its GB18030 form. The two converters serve the whole text: making one costs far more than
    // a character's bytes, and a long line of such characters would take seconds.
    QStringEncoder gb18030("GB18030", QStringConverter::Flag::Stateless);
    QByteArray replacement;
    // A lone surrogate is no character, so it counts as the replacement mark.
    append_encoded(gb18030, QStringView(u"\uFFFD"), replacement);
    // A line holds few distinct characters however long it is: each is encoded once.
    QHash<QStringView, QByteArray> known;
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QStringView character = QStringView(text).sliced(i, pair ? 2 : 1);
        auto found = known.constFind(character);
        if (found == known.cend()) {
            QByteArray encoded;
            if (!append_encoded(gbk, character, encoded) &&
                !append_encoded(gb18030, character, encoded))
                encoded = replacement;
            found = known.insert(character, encoded);
        }
        bytes += *found;
        i += character.size();
    }
    return bytes;
}
}  // namespace varnel::access
