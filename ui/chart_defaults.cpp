#include "ui/chart_defaults.h"

#include <QDir>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kFileName = u"settings.ini"_s;
const QString kZiHourKey = u"chart/zi_hour"_s;
const QString kQiyunKey = u"chart/qiyun"_s;

QString file_in(const QString& data_folder) { return QDir(data_folder).filePath(kFileName); }
}  // namespace

engine::Conventions default_conventions(const QString& data_folder) {
    const QSettings settings(file_in(data_folder), QSettings::IniFormat);
    engine::Conventions conventions;
    if (const auto rule = engine::zi_hour_of_name(settings.value(kZiHourKey).toString()))
        conventions.zi_hour = *rule;
    if (const auto count = engine::qiyun_of_name(settings.value(kQiyunKey).toString()))
        conventions.qiyun = *count;
    return conventions;
}

bool keep_default_conventions(const QString& data_folder, const engine::Conventions& conventions) {
    QSettings settings(file_in(data_folder), QSettings::IniFormat);
    settings.setValue(kZiHourKey, engine::name(conventions.zi_hour));
    settings.setValue(kQiyunKey, engine::name(conventions.qiyun));
    settings.sync();
    return settings.status() == QSettings::NoError;
}
}  // namespace varnel::ui
