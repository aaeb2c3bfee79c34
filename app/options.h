#pragma once
#include <QString>

namespace varnel::app::option {
// Names of the long options, shared by the option table and the code that reads them.
inline const QString kHelp = QStringLiteral("help");
inline const QString kVersion = QStringLiteral("version");
inline const QString kDataDir = QStringLiteral("data-dir");
inline const QString kUserData = QStringLiteral("user-data");
}  // namespace varnel::app::option
