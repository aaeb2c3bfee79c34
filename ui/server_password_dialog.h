#pragma once
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnel::ui {
// w_server_password: the password of the case library's server, asked when the server wants
// one that ~/.pgpass and PGPASSWORD do not give, or refused the one it had. It shows the
// library's line of why; what is typed goes back to the caller and nowhere else.
class ServerPasswordDialog final : public QDialog {
    Q_OBJECT
public:
    ServerPasswordDialog(const QString& reason, QWidget* parent = nullptr);

    QString password() const;

private:
    QLabel* st_reason = nullptr;
    QLabel* st_note = nullptr;
    QLabel* st_password = nullptr;
    QLineEdit* sle_password = nullptr;
    QPushButton* cb_ok = nullptr;
    QPushButton* cb_cancel = nullptr;
};

// Opens the dialog and gives what was typed, or nothing when the person cancelled.
std::optional<QString> ask_server_password(QWidget* parent, const QString& reason);
}  // namespace varnel::ui
