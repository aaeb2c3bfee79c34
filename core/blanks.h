#pragma once
#include <QByteArray>
#include <QString>

namespace varnel::core {
// "Blank" is the ASCII space only: tabs, line ends and full-width spaces are kept,
// which QString::trimmed() would strip.
QString trim_blanks(const QString& text);
QByteArray trim_blanks(const QByteArray& bytes);
}  // namespace varnel::core
