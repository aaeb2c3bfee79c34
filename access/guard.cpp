#include "access/guard.h"

#include "engine/blanks.h"

namespace varnel::access {
FirstWindow startup_decision(const QByteArray& stored_line, AppState& state) {
    // Byte 6 alone decides; whether the rest is a valid digest is the login's business.
    if (f_guard_flag(stored_line) == QByteArray(1, kGuardOn)) {
        state.mima = QStringLiteral("1");
        return FirstWindow::Login;
    }
    return FirstWindow::Main;
}

bool login_password_matches(const QString& typed, const QString& path) {
    // An empty file gives an empty stored digest, which no digest equals.
    return f_password_digest(typed) == f_stored_digest(f_read_password_line(path));
}

bool old_password_matches(const QString& typed, const QString& path) {
    QByteArray line = f_read_password_line(path);
    if (line.isEmpty()) line = default_password_line();
    return f_password_digest(typed) == f_stored_digest(line);
}

bool switch_guard(bool on, const QString& path) {
    QByteArray line = f_read_password_line(path);
    if (line.isEmpty()) line = default_password_line();
    // Only the opposite flag is replaced, so the stored password stays in force; any other
    // byte 6 goes back as it was.
    const char from = on ? kGuardOff : kGuardOn;
    if (line.size() >= 6 && line.at(5) == from) line[5] = on ? kGuardOn : kGuardOff;
    return f_write_password_line(line, path);
}

bool new_password_long_enough(const QString& typed) {
    constexpr int kMinimumPasswordBytes = 6;
    return password_byte_length(typed) >= kMinimumPasswordBytes;
}

bool new_passwords_match(const QString& first, const QString& second) {
    return engine::trim_blanks(first) == engine::trim_blanks(second);
}

bool write_new_password(const QString& typed, const QString& path) {
    // A new password always turns the guard on.
    return f_write_password_line(f_stored_line(f_password_digest(typed), QByteArray(1, kGuardOn)),
                                 path);
}
}  // namespace varnel::access
