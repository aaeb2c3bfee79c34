/*
 * Builds the settings path and flushes a QSettings, syncing first so that status() reflects the
 * write.
 */
#include "ui/settings_file.h"

#include <QDir>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace varnel::ui {
QString settings_file(const QString& data_folder) {
    return QDir(data_folder).filePath(u"settings.ini"_s);
}

bool written(QSettings& settings) {
    settings.sync();
    return settings.status() == QSettings::NoError;
}
}  // namespace varnel::ui
