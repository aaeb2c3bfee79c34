#include "access/gbk.h"

#include <QStringEncoder>

namespace varnel::access {
namespace {
// A fresh encoder per call: the converters keep state and flag errors for their whole life.
QByteArray encode(const char* code_page, QStringView text, bool* failed) {
    QStringEncoder encoder(code_page, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    // A lone surrogate may vanish without an error being raised; that counts as a failure.
    *failed = !encoder.isValid() || encoder.hasError() || (bytes.isEmpty() && !text.isEmpty());
    return bytes;
}

QByteArray encode_one(QStringView character) {
    bool failed = false;
    QByteArray bytes = encode("GBK", character, &failed);
    if (!failed) return bytes;
    bytes = encode("GB18030", character, &failed);
    if (!failed && !bytes.isEmpty()) return bytes;
    // Only a lone surrogate gets here; it is no character, so it counts as the replacement mark.
    return encode("GB18030", QStringView(u"\uFFFD"), &failed);
}
}  // namespace

QByteArray gbk_bytes(const QString& text) {
    bool failed = false;
    QByteArray whole = encode("GBK", text, &failed);
    if (!failed) return whole;
    // Some character is missing from GBK: go one code point at a time, so only that one
    // takes its GB18030 form.
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        bytes += encode_one(QStringView(text).mid(i, length));
        i += length;
    }
    return bytes;
}
}  // namespace varnel::access
