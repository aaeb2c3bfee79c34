#pragma once
#include <QDialog>

#include "access/password_file.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varnel::ui {
class Prompter;

// w_pass1: asks for the password while the guard is on. A correct one emits `passed` (the
// main window opens then) before the window closes.
class LoginWindow final : public QDialog {
    Q_OBJECT
public:
    LoginWindow(Prompter& prompter, access::PasswordFile passwords, QWidget* parent = nullptr);

signals:
    void passed();

private:
    void check_password();

    Prompter& prompter_;
    const access::PasswordFile passwords_;

    QGroupBox* gb_1 = nullptr;
    QLabel* st_2 = nullptr;
    QLineEdit* sle_1 = nullptr;
    QPushButton* cb_1 = nullptr;
    QPushButton* cb_2 = nullptr;
};
}  // namespace varnel::ui
