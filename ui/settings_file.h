#pragma once
#include <QString>

class QSettings;

namespace varnel::ui {
// settings.ini of the data folder, in Qt's INI format: where the windows keep what the person
// chose (the conventions of a new chart, the case library's place), one file for all of it.
QString settings_file(const QString& data_folder);
// Writes what was set to the file now; false when it could not be written.
bool written(QSettings& settings);
}  // namespace varnel::ui
