#pragma once
#include <QDialog>

#include "access/password_file.h"
#include "access/settings_rules.h"
#include "ui/app_state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace varnel::ui {
class Prompter;
class CaseLocationControls;
class ConventionsControls;

// The password in force while the password file holds nothing; the window's note names it.
QString initial_password();

// w_pass: changes the password and switches the guard. Each opening is a new window, so it
// starts in the viewing state with empty fields. Its controls feed the rules of
// access/settings_rules.h and it shows what they decide.
class SettingsWindow final : public QDialog {
    Q_OBJECT

public:
    SettingsWindow(AppState& state, Prompter& prompter, access::PasswordFile passwords,
                   QWidget* parent = nullptr);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A field whose leave runs a check: the old password (sle_1) or the new one's length (sle_2).
    struct LeaveCheck {
        QLineEdit* field = nullptr;
        bool (SettingsWindow::*run)() = nullptr;
        bool queued = false;
    };

    void build();
    void build_default_conventions();
    void build_case_location();
    void start_change();
    bool check_old_password();
    bool check_length();
    void confirm();
    void switch_guard(bool on);
    // Puts an outcome on screen: the change state, the fields, the message, the focus.
    void present(const access::Outcome& outcome);

    void field_left(QLineEdit* field);
    void close_button_left();
    void queue(LeaveCheck& check);
    void run_queued(LeaveCheck& check);
    bool flush_checks();
    bool counts_as_leave(Qt::FocusReason reason) const;
    void move_focus(QWidget* target);
    void set_fields_enabled(bool old_field, bool new_fields);

    AppState& state_;
    Prompter& prompter_;
    const access::PasswordFile passwords_;

    QGroupBox* gb_1 = nullptr;
    QRadioButton* rb_1 = nullptr;
    QRadioButton* rb_2 = nullptr;
    QPushButton* cb_1 = nullptr;
    QGroupBox* gb_2 = nullptr;
    QLabel* st_2 = nullptr;
    QLineEdit* sle_1 = nullptr;
    QLabel* st_3 = nullptr;
    QLineEdit* sle_2 = nullptr;
    QLabel* st_4 = nullptr;
    QLineEdit* sle_3 = nullptr;
    QLabel* st_1 = nullptr;
    QPushButton* cb_4 = nullptr;
    QPushButton* cb_5 = nullptr;
    QGroupBox* gb_3 = nullptr;
    ConventionsControls* conventions_ = nullptr;
    CaseLocationControls* location_ = nullptr;

    LeaveCheck old_check_;
    LeaveCheck length_check_;
    // A field left for the close button: its check waits, so a click there closes at once.
    QLineEdit* parked_ = nullptr;
    // Focus moves of our own (after a check, while disabling fields) are not the user leaving.
    bool moving_focus_ = false;
    bool closing_ = false;
};
}  // namespace varnel::ui
