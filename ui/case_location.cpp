/*
 * Turns the cases/server value of settings.ini into an open library. An empty value leads to the
 * data folder's own file, a string holding a password to a refusal without a library, and the rest
 * to open_server(), which tries and asks in a loop and shares the password through the caller's
 * ServerPassword.
 */
#include "ui/case_location.h"

#include <QSettings>

#include "ui/settings_file.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kServerKey = u"cases/server"_s;
}  // namespace

QString password_in_settings() {
    return u"settings.ini 中命例库服务器的连接串不能含密码：请把密码写在 ~/.pgpass "
           "或环境变量 PGPASSWORD 中。"_s;
}

QString kept_server(const QString& data_folder) {
    const QSettings settings(settings_file(data_folder), QSettings::IniFormat);
    return settings.value(kServerKey).toString().trimmed();
}

bool keep_server(const QString& data_folder, const QString& conninfo) {
    QSettings settings(settings_file(data_folder), QSettings::IniFormat);
    if (conninfo.isEmpty())
        settings.remove(kServerKey);
    else
        settings.setValue(kServerKey, conninfo);
    return written(settings);
}

CaseLocation open_case_library(const QString& data_folder, ServerPassword& kept,
                               const AskPassword& ask) {
    const QString server = kept_server(data_folder);
    if (server.isEmpty()) return {std::make_unique<cases::Library>(data_folder), {}};
    if (cases::holds_password(server)) return {nullptr, password_in_settings()};
    return {open_server(server, kept, ask), {}};
}

std::unique_ptr<cases::Library> open_server(const QString& conninfo, ServerPassword& kept,
                                            const AskPassword& ask) {
    // Only a password kept for exactly this string is tried; otherwise the first attempt goes with
    // an empty one, and the person is asked once the login is refused.
    QString password = kept.conninfo == conninfo ? kept.password : QString();
    while (true) {
        auto library = std::make_unique<cases::Library>(cases::Library::Server{conninfo, password});
        const auto& problem = library->problem();
        if (!problem || problem->kind != cases::Error::Kind::LoginRefused) {
            // Reached on success and on problems other than a refused login. An empty password is
            // not stored, so one kept for another server stays.
            if (!password.isEmpty()) kept = {conninfo, password};
            return library;
        }
        // A password kept from before that the server no longer takes is forgotten.
        if (kept.conninfo == conninfo) kept = {};
        const std::optional<QString> typed = ask(problem->message);
        if (!typed) return library;
        password = *typed;
    }
}
}  // namespace varnel::ui
