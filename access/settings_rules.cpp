#include "access/settings_rules.h"

#include "access/guard.h"

using namespace Qt::StringLiterals;

namespace varnel::access {
namespace {
const QString kWrongOldMessage = u"旧密码输入错误，请重新输入！"_s;
const QString kTooShortMessage = u"密码必须大于等6位"_s;
const QString kMismatchMessage = u"两次输入的密码不同，请重新输入！"_s;
const QString kPasswordWriteFailedMessage = u"密码修改失败！"_s;
const QString kPasswordChangedMessage = u"恭喜，成功修改密码！"_s;
const QString kSwitchFailedMessage = u"修改失败！"_s;

const QString kChanging = u"1"_s;

// A failed check: its message, the focus back on its field, and the click that left the field
// goes no further.
Outcome refused(ChangeState change, const QString& message, Focus focus) {
    return {.change = std::move(change), .message = message, .focus = focus, .stop = true};
}

// The old password is asked for again; new-password fields already open stay open.
Phase asking_old(Phase phase) {
    return phase == Phase::NewPassword ? Phase::NewPassword : Phase::OldPassword;
}
}  // namespace

Fields fields_of(Phase phase) {
    switch (phase) {
        case Phase::OldPassword:
            return {true, false};
        case Phase::NewPassword:
            return {true, true};
        case Phase::Viewing:
        case Phase::Interrupted:
            break;
    }
    return {false, false};
}

Opening open_settings(const QString& mima) { return {ChangeState{}, mima == u"1"_s}; }

Outcome start_change(const ChangeState& change) {
    // Each press starts a change: the old password has to pass again.
    return {.change = {.gxgmm = kChanging, .phase = asking_old(change.phase)},
            .focus = Focus::OldPassword};
}

Outcome check_old_password(const ChangeState& change, const QString& old_entry,
                           const QByteArray& stored_line) {
    const QByteArray digest = f_stored_digest(line_in_force(stored_line));
    if (f_password_digest(old_entry) != digest)
        return refused({.gxgmm = change.gxgmm, .phase = change.phase}, kWrongOldMessage,
                       Focus::OldPassword);
    return {.change = {.gxgmm = change.gxgmm,
                       .phase = Phase::NewPassword,
                       .old_password_passed = digest},
            .focus = Focus::NewPassword};
}

Outcome check_length(const ChangeState& change, const QString& new_entry) {
    if (!new_password_long_enough(new_entry))
        return refused(change, kTooShortMessage, Focus::NewPassword);
    return {.change = change};
}

Step confirm(const ChangeState& change, const QString& new_entry, const QString& repeated_entry,
             const QByteArray& stored_line) {
    if (change.gxgmm != kChanging) return {.done = {.change = change, .close = true}};
    // The checks the focus rules make on the way are made again here, so an interrupted or
    // skipped change never writes a password nobody checked. The old password counts only
    // against the digest on file now.
    if (change.old_password_passed != f_stored_digest(line_in_force(stored_line)))
        return {.done = refused({.gxgmm = change.gxgmm, .phase = asking_old(change.phase)},
                                kWrongOldMessage, Focus::OldPassword)};
    ChangeState asking_new = change;
    asking_new.phase = Phase::NewPassword;
    if (!new_password_long_enough(new_entry))
        return {.done = refused(asking_new, kTooShortMessage, Focus::NewPassword)};
    if (!new_passwords_match(new_entry, repeated_entry))
        return {.done = refused(asking_new, kMismatchMessage, Focus::NewPassword)};
    return {.write = new_password_line(repeated_entry),
            .done = {.change = change,
                     .message = kPasswordChangedMessage,
                     .mima = u"1"_s,
                     .close = true},
            .failed = {.change = change, .message = kPasswordWriteFailedMessage}};
}

Step switch_guard(const ChangeState& change, bool on, const QByteArray& stored_line) {
    // A change under way is interrupted, not cancelled: its texts and gxgmm stay.
    ChangeState interrupted = change;
    if (change.phase != Phase::Viewing) interrupted.phase = Phase::Interrupted;
    return {.write = switched_line(on, stored_line),
            .done = {.change = interrupted, .mima = on ? u"1"_s : u"0"_s},
            .failed = {.change = interrupted, .message = kSwitchFailedMessage}};
}

Outcome carry_out(const Step& step, const PasswordFile& file) {
    if (step.write && !file.write_line(*step.write)) return step.failed;
    return step.done;
}
}  // namespace varnel::access
