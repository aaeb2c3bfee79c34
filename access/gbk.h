#pragma once
#include <QByteArray>
#include <QString>

namespace varnel::access {
// The bytes of a text in the GBK code page. A character GBK lacks takes its GB18030 bytes, so
// no typed character is dropped or collapsed into '?'.
QByteArray gbk_bytes(const QString& text);
}  // namespace varnel::access
