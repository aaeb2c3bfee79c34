/*
 * Builds a modal password prompt and turns its result into an optional string. The caller's reason
 * is shown above a fixed note, and the field is read only after the dialog has been accepted. The
 * dialog lives on the stack of ask_server_password, so the field goes with it when that function
 * returns.
 */
#include "ui/server_password_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"命例库服务器密码"_s;
const QString kNote = u"密码只在程序这次运行时记在内存里，不写入任何文件。"_s;
const QString kPasswordLabel = u"密码："_s;
const QString kOk = u"确  定"_s;
const QString kCancel = u"取  消"_s;
const QString kDescription = u"输入命例库服务器的密码；Esc 取消"_s;
const QString kPasswordName = u"服务器密码"_s;
const QString kReasonName = u"连接结果"_s;
}  // namespace

ServerPasswordDialog::ServerPasswordDialog(const QString& reason, QWidget* parent)
    : QDialog(parent) {
    set_up_dialog(this, u"w_server_password"_s, kTitle, 900, 600, 2000, 900);
    setAccessibleDescription(kDescription);
    st_reason = static_label(this, u"st_reason"_s, reason, Face{10}, 120, 60, 1760, 250);
    st_reason->setWordWrap(true);
    // The line is read out as the description: a name would stand in for it.
    st_reason->setAccessibleName(kReasonName);
    // The reason is set a second time here because the accessible name no longer carries the text.
    st_reason->setAccessibleDescription(reason);
    st_note = static_label(this, u"st_note"_s, kNote, Face{10}, 120, 320, 1760, 110);
    st_note->setWordWrap(true);
    st_password =
        static_label(this, u"st_password"_s, kPasswordLabel, Face{12}, 120, 470, 300, 100);
    sle_password = new QLineEdit(this);
    sle_password->setObjectName(u"sle_password"_s);
    sle_password->setEchoMode(QLineEdit::Password);
    set_font(sle_password, Face{12});
    place(sle_password, 420, 460, 1460, 110);
    sle_password->setAccessibleName(kPasswordName);
    st_password->setBuddy(sle_password);
    cb_ok = push_button(this, u"cb_ok"_s, kOk, 420, 680, 420, 108);
    cb_cancel = push_button(this, u"cb_cancel"_s, kCancel, 1460, 680, 420, 108);
    setTabOrder(sle_password, cb_ok);
    setTabOrder(cb_ok, cb_cancel);
    // Focus starts in the field, so the person can type at once.
    sle_password->setFocus();

    // Enter in the field accepts just as cb_ok does; neither checks the text, so an empty password
    // is accepted too.
    connect(sle_password, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(cb_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cb_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString ServerPasswordDialog::password() const { return sle_password->text(); }

std::optional<QString> ask_server_password(QWidget* parent, const QString& reason) {
    ServerPasswordDialog dialog(reason, parent);
    // Cancelling gives nullopt, while accepting an empty field gives an empty string: callers must
    // test the optional, not the text.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.password();
}
}  // namespace varnel::ui
