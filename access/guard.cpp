#include "access/guard.h"

#include "access/password_file.h"
#include "core/blanks.h"

namespace varnel::access {
Startup startup_decision(const QByteArray& stored_line) {
    // Byte 6 alone decides; whether the rest is a valid digest is the login's business.
    if (f_guard_flag(stored_line) == QByteArray(1, kGuardOn))
        return {FirstWindow::Login, QStringLiteral("1")};
    return {FirstWindow::Main, QString()};
}

bool login_password_matches(const QString& typed, const QByteArray& stored_line) {
    // An empty line gives an empty stored digest, which no digest equals.
    return f_password_digest(typed) == f_stored_digest(stored_line);
}

QByteArray line_in_force(const QByteArray& stored_line) {
    return stored_line.isEmpty() ? default_password_line() : stored_line;
}

bool old_password_matches(const QString& typed, const QByteArray& stored_line) {
    return f_password_digest(typed) == f_stored_digest(line_in_force(stored_line));
}

QByteArray switched_line(bool on, const QByteArray& stored_line) {
    QByteArray line = line_in_force(stored_line);
    // Only the opposite flag is replaced, so the stored password stays in force; any other
    // byte 6 goes back as it was.
    const char from = on ? kGuardOff : kGuardOn;
    if (line.size() >= 6 && line.at(5) == from) line[5] = on ? kGuardOn : kGuardOff;
    return line;
}

bool new_password_long_enough(const QString& typed) {
    constexpr int kMinimumPasswordBytes = 6;
    return password_byte_length(typed) >= kMinimumPasswordBytes;
}

bool new_passwords_match(const QString& first, const QString& second) {
    return core::trim_blanks(first) == core::trim_blanks(second);
}

QByteArray new_password_line(const QString& typed) {
    return f_stored_line(f_password_digest(typed), QByteArray(1, kGuardOn));
}
}  // namespace varnel::access
