#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

#include "access/password_file.h"

// What each control of the password settings window does, decided without a widget: every
// rule takes the change as it stands and what the user typed, and returns what comes of it.
namespace varnel::access {
// Where a change stands, and with it which fields take input.
enum class Phase {
    Viewing,      // no change started in this visit
    OldPassword,  // the old password is asked for
    NewPassword,  // the old password passed; the new one is asked for
    Interrupted,  // a radio button stopped the change; the texts stay
};

// The fields that take input in a phase.
struct Fields {
    bool old_password = false;   // sle_1
    bool new_passwords = false;  // sle_2 and sle_3
    bool operator==(const Fields&) const = default;
};
Fields fields_of(Phase phase);

// The password change of one visit of the settings window.
struct ChangeState {
    QString gxgmm = QStringLiteral("0");  // "1" once the change button was pressed
    Phase phase = Phase::Viewing;
    // The stored digest the old password matched in this change; empty until it has. The
    // confirm step writes only while it is still the digest on file.
    std::optional<QByteArray> old_password_passed{};
    bool operator==(const ChangeState&) const = default;
};

enum class Focus { Keep, OldPassword, NewPassword };

// What the window shows after a step.
struct Outcome {
    ChangeState change{};           // the change as it stands afterwards
    QString message{};              // the message box's text; empty: none
    Focus focus = Focus::Keep;      // where the focus goes once the message is dismissed
    std::optional<QString> mima{};  // the guard state the run knows from now on, when it changed
    bool close = false;             // the window closes
    bool stop = false;              // a check failed: the click that left the field goes no further
    bool operator==(const Outcome&) const = default;
};

// A step that may write the password file first.
struct Step {
    std::optional<QByteArray> write{};  // the line to write; none: nothing is written
    Outcome done{};                     // when nothing is to be written or the write succeeded
    Outcome failed{};                   // when the write failed
};

struct Opening {
    ChangeState change;
    bool guard_on = false;  // the on choice is preselected
};

// The window opens: no change carries over from an earlier visit.
Opening open_settings(const QString& mima);
// The change button.
Outcome start_change(const ChangeState& change);
// Enter in the old-password field, or leaving it.
Outcome check_old_password(const ChangeState& change, const QString& old_entry,
                           const QByteArray& stored_line);
// Leaving the new-password field.
Outcome check_length(const ChangeState& change, const QString& new_entry);
// The confirm button.
Step confirm(const ChangeState& change, const QString& new_entry, const QString& repeated_entry,
             const QByteArray& stored_line);
// A radio button: the guard switched on or off.
Step switch_guard(const ChangeState& change, bool on, const QByteArray& stored_line);

// Writes the step's line through the file, if it has one, and gives what came of it.
Outcome carry_out(const Step& step, const PasswordFile& file);
}  // namespace varnel::access
