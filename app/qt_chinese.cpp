/*
 * Loads the qtbase translation from Qt's own translations folder and installs it only if loading
 * succeeds.
 */
#include "app/qt_chinese.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace varnel::app {
void install_qt_chinese(QCoreApplication& application) {
    // Owned by the application object, which deletes it at its end.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}
}  // namespace varnel::app
