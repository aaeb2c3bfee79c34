#pragma once
#include <QByteArray>
#include <QString>

namespace varnel::access {
enum class FirstWindow { Login, Main };

struct Startup {
    FirstWindow first = FirstWindow::Main;
    QString mima;  // the guard state the run starts with: "1" when on, empty otherwise
};

// Start-up: the login window when byte 6 of the stored line is the guard flag; then the run
// knows the guard is on. Otherwise the main window.
Startup startup_decision(const QByteArray& stored_line);

// Login: the typed password against the stored line; an empty line matches nothing.
bool login_password_matches(const QString& typed, const QByteArray& stored_line);
// The line the settings window checks against: an empty file means the initial password is in
// force.
QByteArray line_in_force(const QByteArray& stored_line);
// Settings window: as login, but against the line in force.
bool old_password_matches(const QString& typed, const QByteArray& stored_line);
// Settings window: the line in force with byte 6 flipped to the requested state; a byte 6 that
// is neither flag stays, so the line goes back unchanged.
QByteArray switched_line(bool on, const QByteArray& stored_line);
// Settings window: a new password needs six GBK bytes once its blanks are trimmed.
bool new_password_long_enough(const QString& typed);
// Settings window: the two entries of a new password agree once their blanks are trimmed.
bool new_passwords_match(const QString& first, const QString& second);
// Settings window: the new password's line; a new password always turns the guard on.
QByteArray new_password_line(const QString& typed);
}  // namespace varnel::access
