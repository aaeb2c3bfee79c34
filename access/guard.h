#pragma once
#include <QString>

#include "access/app_state.h"
#include "access/password_file.h"

namespace varnel::access {
enum class FirstWindow { Login, Main };

// Start-up: the login window when byte 6 of the stored line is the guard flag; then the run
// knows the guard is on (mima = "1"). Otherwise the main window, mima untouched.
FirstWindow startup_decision(const QByteArray& stored_line, AppState& state);

// Login: the typed password against the file read afresh; an empty file matches nothing.
bool login_password_matches(const QString& typed, const QString& path = kPasswordFileName);
// Settings window: as login, but an empty file means the initial password is in force.
bool old_password_matches(const QString& typed, const QString& path = kPasswordFileName);
// Settings window: flips byte 6 to the requested state and writes the line back, changed or
// not (the default line when the file is empty). False when the write failed.
bool switch_guard(bool on, const QString& path = kPasswordFileName);
// Settings window: a new password needs six GBK bytes once its blanks are trimmed.
bool new_password_long_enough(const QString& typed);
// Settings window: the two entries of a new password agree once their blanks are trimmed.
bool new_passwords_match(const QString& first, const QString& second);
// Settings window: the new password's line with the guard on. False when the write failed.
bool write_new_password(const QString& typed, const QString& path = kPasswordFileName);
}  // namespace varnel::access
