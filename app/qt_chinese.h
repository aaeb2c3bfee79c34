#pragma once
#include <QCoreApplication>

namespace varnel::app {
// Installs Qt's own Simplified Chinese texts into the application object, whatever the user's
// locale: every text of the program is Chinese, so Qt's must be too. Without the translation
// files installed, Qt's English texts stay.
void install_qt_chinese(QCoreApplication& application);
}  // namespace varnel::app
