#include "app/arguments.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace varnel::app {
Arguments arguments_of(int argc, char** argv) {
    Arguments arguments;
    for (int i = 0; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(QByteArrayView(argv[i]));
        // The program's own path is the system's business.
        if (i > 0 && decoder.hasError() && arguments.refused.isEmpty())
            arguments.refused = u"参数“%1”不是有效的 UTF-8 文字。"_s.arg(text);
        arguments.list.append(text);
    }
    return arguments;
}
}  // namespace varnel::app
