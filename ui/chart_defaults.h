#pragma once
#include <QString>

#include "engine/solar_chart/conventions.h"

namespace varnel::ui {
// The conventions a new chart is taken by, as the settings window sets them: kept in
// settings.ini of the data folder, beside the password file, in Qt's INI format (group "chart",
// keys zi_hour and qiyun by their command-line names). A file or a key missing, or a name there
// is none of, is read as the default.
engine::Conventions default_conventions(const QString& data_folder);
// False when the file could not be written.
bool keep_default_conventions(const QString& data_folder, const engine::Conventions& conventions);
}  // namespace varnel::ui
