/*
 * Stores the two chart conventions in settings.ini as the names engine::name() gives, and reads
 * them back through the matching lookups.
 */
#include "ui/chart_defaults.h"

#include <QSettings>

#include "ui/settings_file.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kZiHourKey = u"chart/zi_hour"_s;
const QString kQiyunKey = u"chart/qiyun"_s;
}  // namespace

engine::Conventions default_conventions(const QString& data_folder) {
    const QSettings settings(settings_file(data_folder), QSettings::IniFormat);
    engine::Conventions conventions;
    // Each key is looked up by itself, so an unknown name in one leaves that default in place
    // without affecting the other.
    if (const auto rule = engine::zi_hour_of_name(settings.value(kZiHourKey).toString()))
        conventions.zi_hour = *rule;
    if (const auto count = engine::qiyun_of_name(settings.value(kQiyunKey).toString()))
        conventions.qiyun = *count;
    return conventions;
}

bool keep_default_conventions(const QString& data_folder, const engine::Conventions& conventions) {
    QSettings settings(settings_file(data_folder), QSettings::IniFormat);
    settings.setValue(kZiHourKey, engine::name(conventions.zi_hour));
    settings.setValue(kQiyunKey, engine::name(conventions.qiyun));
    // Asked once both values are set, so one answer covers the pair.
    return written(settings);
}
}  // namespace varnel::ui
