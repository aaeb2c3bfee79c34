/*
 * Asks for a password and compares it with the line the password file gives. The constructor lays
 * out and connects everything; afterwards check_password() runs on each press of the first button
 * and either emits passed() and accepts, or tells the person and waits for another try.
 */
#include "ui/login_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "access/guard.h"
#include "ui/controls.h"
#include "ui/prompter.h"
#include "ui/units.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"密码设置"_s;
const QString kFrame = u"请输入密码登录系统"_s;
const QString kPasswordLabel = u" 密      码："_s;
const QString kLogIn = u"确     定"_s;
const QString kClose = u"关     闭"_s;
const QString kWrongPassword = u"密码输入错误，请重新输入！"_s;
const QString kDescription = u"输入密码登录系统"_s;
const QString kPasswordName = u"密码"_s;
constexpr int kLabelGap = 20;
}  // namespace

LoginWindow::LoginWindow(Prompter& prompter, access::PasswordFile passwords, QWidget* parent)
    : QDialog(parent), prompter_(prompter), passwords_(std::move(passwords)) {
    set_up_dialog(this, u"w_pass1"_s, kTitle, 978, 656, 1541, 764);
    setAccessibleDescription(kDescription);
    setModal(true);

    gb_1 = new QGroupBox(kFrame, this);
    gb_1->setObjectName(u"gb_1"_s);
    place(gb_1, 87, 88, 1326, 332);

    // The label and the field belong to the window and lie over the frame.
    st_2 = static_label(this, u"st_2"_s, kPasswordLabel, Face{12}, 192, 236, 549, 108);
    st_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    sle_1 = password_field(this, u"sle_1"_s);
    stop_at_right_edge(sle_1);
    place(sle_1, 658, 220, 599, 100);

    sle_1->setAccessibleName(kPasswordName);
    st_2->setBuddy(sle_1);

    cb_1 = push_button(this, u"cb_1"_s, kLogIn, 215, 492, 434, 108);
    // push_button() makes no button the default, so this is what lets Enter in the field log in.
    cb_1->setDefault(true);
    cb_2 = push_button(this, u"cb_2"_s, kClose, 873, 496, 434, 108);

    // The field covers the right end of the right-aligned label: the text ends a little
    // before the field begins, so none of it hides under the field.
    const int covered = st_2->geometry().right() + 1 - sle_1->x();
    // Both controls must be placed before this. In layout units the label ends at 192 + 549 = 741
    // and the field begins at 658, so 83 are covered; with the gap of 20 the text ends at 638.
    st_2->setContentsMargins(0, 0, covered + Units::of(this)(kLabelGap), 0);
    st_2->raise();
    // The field is raised last, so it lies above the label where the two overlap.
    sle_1->raise();
    setTabOrder(sle_1, cb_1);
    setTabOrder(cb_1, cb_2);
    sle_1->setFocus();

    connect(cb_1, &QPushButton::clicked, this, &LoginWindow::check_password);
    connect(cb_2, &QPushButton::clicked, this, &QDialog::reject);
}

void LoginWindow::check_password() {
    // The stored line is read again at each attempt.
    if (access::login_password_matches(sle_1->text(), passwords_.read_line())) {
        emit passed();
        accept();
        return;
    }
    prompter_.inform(this, kWrongPassword);
    sle_1->setFocus();
}
}  // namespace varnel::ui
