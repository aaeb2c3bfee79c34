#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "cases/library.h"
#include "ui/app_state.h"

namespace varnel::ui {
// Where the windows find the case library, as settings.ini of the data folder keeps it (group
// "cases", key server: libpq's keyword form of a PostgreSQL database): there, or, without the
// key, the folder's own cases.sqlite. A key that holds a password opens no library: it gives
// the line that says so.
struct CaseLocation {
    std::unique_ptr<cases::Library> library;
    QString refusal;
};

// Asks for the server's password, shown why; nothing when the person cancelled.
using AskPassword = std::function<std::optional<QString>(const QString& reason)>;

CaseLocation open_case_library(const QString& data_folder, ServerPassword& kept,
                               const AskPassword& ask);
// The library on that server, with the password kept for it in this run; while the server
// refuses the login, the password asked for, until one is taken or the asking is cancelled
// (the library then unusable with the server's line). A password taken is kept.
std::unique_ptr<cases::Library> open_server(const QString& conninfo, ServerPassword& kept,
                                            const AskPassword& ask);

// The keyword string settings.ini keeps, empty for the data folder's file.
QString kept_server(const QString& data_folder);
// Keeps it there (an empty one removes the key); false when settings.ini cannot be written.
bool keep_server(const QString& data_folder, const QString& conninfo);
// "settings.ini 中命例库服务器的连接串不能含密码：…"
QString password_in_settings();
}  // namespace varnel::ui
