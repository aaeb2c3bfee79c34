#include "ui/case_location.h"

#include <QDir>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace varnel::ui {
CaseLocation open_case_library(const QString& data_folder) {
    const QSettings settings(QDir(data_folder).filePath(u"settings.ini"_s), QSettings::IniFormat);
    const QString server = settings.value(u"cases/server"_s).toString().trimmed();
    if (server.isEmpty()) return {std::make_unique<cases::Library>(data_folder), {}};
    if (cases::holds_password(server))
        return {nullptr,
                u"settings.ini 中命例库服务器的连接串不能含密码：请把密码写在 ~/.pgpass "
                "或环境变量 PGPASSWORD 中。"_s};
    return {std::make_unique<cases::Library>(cases::Library::Server{server}), {}};
}
}  // namespace varnel::ui
