#include "ui/settings_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <utility>

#include "access/password_file.h"
#include "ui/case_location_controls.h"
#include "ui/chart_defaults.h"
#include "ui/controls.h"
#include "ui/conventions_controls.h"
#include "ui/prompter.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"密码设置"_s;
const QString kGuardOffText = u"关闭密码功能"_s;
const QString kGuardOnText = u"打开密码功能"_s;
const QString kChangeText = u"修改密码"_s;
const QString kOldLabel = u"    旧     密      码："_s;
const QString kNewLabel = u"    新     密      码："_s;
const QString kRepeatLabel = u"再输一次新密码："_s;
const QString kNotePrefix = u"说明：初始密码为"_s;
const QString kConfirmText = u"确   定"_s;
const QString kCloseText = u"关   闭"_s;

// What a screen reader says for the window and the fields their labels do not name plainly.
const QString kDescription =
    u"修改密码，或打开、关闭密码功能；Alt+1 关闭密码功能，Alt+2 打开密码功能"_s;
const QString kOldName = u"旧密码"_s;
const QString kNewName = u"新密码"_s;
const QString kRepeatName = u"再输一次新密码"_s;
const QString kSwitchFrameName = u"密码功能"_s;
const QString kChangeFrameName = u"修改密码"_s;
const QString kGuardOffKey = u"Alt+1"_s;
const QString kGuardOnKey = u"Alt+2"_s;
const QString kConventionsFrameText = u"新排盘的算法"_s;
const QString kZiHourKey = u"Alt+3"_s;
const QString kQiyunKey = u"Alt+4"_s;
const QString kConventionsNotKept = u"算法的设置没能存入数据文件夹的 settings.ini！"_s;

template <typename W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The fields take input only once a change asks for them.
QLineEdit* closed_password_field(QWidget* parent, const QString& name) {
    QLineEdit* field = password_field(parent, name);
    field->setEnabled(false);
    return field;
}
}  // namespace

QString initial_password() { return access::initial_password(); }

SettingsWindow::SettingsWindow(AppState& state, Prompter& prompter, access::PasswordFile passwords,
                               QWidget* parent)
    : QDialog(parent), state_(state), prompter_(prompter), passwords_(std::move(passwords)) {
    build();
    old_check_ = {sle_1, &SettingsWindow::check_old_password};
    length_check_ = {sle_2, &SettingsWindow::check_length};

    const access::Opening opening = access::open_settings(state_.mima);
    state_.change = opening.change;
    (opening.guard_on ? rb_2 : rb_1)->setChecked(true);
    cb_1->setFocus();
}

void SettingsWindow::build() {
    set_up_dialog(this, u"w_pass"_s, kTitle, 1056, 484, 2048, 2100);
    setAccessibleDescription(kDescription);

    // Frames first, so the fields inside them are drawn on top.
    gb_1 = named(new QGroupBox(this), u"gb_1"_s);
    place(gb_1, 73, 36, 1870, 208);
    gb_2 = named(new QGroupBox(this), u"gb_2"_s);
    place(gb_2, 69, 444, 1856, 712);
    gb_1->setAccessibleName(kSwitchFrameName);
    gb_2->setAccessibleName(kChangeFrameName);

    rb_1 = named(new QRadioButton(kGuardOffText, this), u"rb_1"_s);
    place(rb_1, 229, 120, 558, 76);
    rb_2 = named(new QRadioButton(kGuardOnText, this), u"rb_2"_s);
    place(rb_2, 1120, 120, 558, 76);
    // Out of the Tab chain: taking the focus would pull it out of a field and run its check.
    // Alt+1 and Alt+2 choose them from the keyboard as a click does, the focus staying put.
    for (auto [rb, key] : {std::pair{rb_1, kGuardOffKey}, {rb_2, kGuardOnKey}}) {
        rb->setFocusPolicy(Qt::NoFocus);
        rb->setAccessibleDescription(key);
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, rb,
                &QRadioButton::click);
    }
    rb_1->setChecked(true);

    cb_1 = push_button(this, u"cb_1"_s, kChangeText, 78, 308, 530, 108);

    auto label = [this](const QString& text, const QString& name, int x, int y) {
        auto* st = static_label(this, name, text, Face{12}, x, y, 635, 108);
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return st;
    };
    st_2 = label(kOldLabel, u"st_2"_s, 169, 544);
    sle_1 = closed_password_field(this, u"sle_1"_s);
    place(sle_1, 768, 532, 599, 100);
    st_3 = label(kNewLabel, u"st_3"_s, 155, 676);
    sle_2 = closed_password_field(this, u"sle_2"_s);
    place(sle_2, 768, 676, 599, 100);
    st_4 = label(kRepeatLabel, u"st_4"_s, 155, 816);
    sle_3 = closed_password_field(this, u"sle_3"_s);
    place(sle_3, 768, 820, 599, 100);
    // Each label reaches under its field; its right-aligned text ends where the field begins.
    for (auto [st, sle] : {std::pair{st_2, sle_1}, {st_3, sle_2}, {st_4, sle_3}}) {
        st->setContentsMargins(0, 0, st->geometry().right() + 1 - sle->x(), 0);
        st->setBuddy(sle);
    }
    sle_1->setAccessibleName(kOldName);
    sle_2->setAccessibleName(kNewName);
    sle_3->setAccessibleName(kRepeatName);

    st_1 = static_label(this, u"st_1"_s, kNotePrefix + initial_password(), Face{10}, 1394, 544, 462,
                        176);
    st_1->setAlignment(Qt::AlignCenter);
    st_1->setWordWrap(true);

    // No default button: Enter belongs to the old-password field.
    cb_4 = push_button(this, u"cb_4"_s, kConfirmText, 370, 988, 421, 108);
    cb_5 = push_button(this, u"cb_5"_s, kCloseText, 1129, 988, 421, 108);

    setTabOrder(cb_1, sle_2);
    setTabOrder(sle_2, sle_3);
    setTabOrder(sle_3, cb_4);
    setTabOrder(cb_4, cb_5);
    setTabOrder(cb_5, sle_1);

    for (QObject* watched :
         {static_cast<QObject*>(sle_1), static_cast<QObject*>(sle_2), static_cast<QObject*>(cb_5)})
        watched->installEventFilter(this);

    connect(cb_1, &QPushButton::clicked, this, &SettingsWindow::start_change);
    connect(sle_1, &QLineEdit::returnPressed, this, [this] {
        old_check_.queued = false;  // this Enter is the attempt
        check_old_password();
    });
    connect(cb_4, &QPushButton::clicked, this, &SettingsWindow::confirm);
    connect(cb_5, &QPushButton::clicked, this, &SettingsWindow::reject);
    build_default_conventions();
    build_case_location();
    connect(rb_1, &QRadioButton::clicked, this, [this] { switch_guard(false); });
    connect(rb_2, &QRadioButton::clicked, this, [this] { switch_guard(true); });
}

void SettingsWindow::build_default_conventions() {
    // The conventions new charts are taken by, kept at once in the data folder's settings.ini.
    gb_3 = named(new QGroupBox(kConventionsFrameText, this), u"gb_3"_s);
    place(gb_3, 69, 1180, 1856, 260);
    conventions_ = new ConventionsControls(this, 160, 1280, false);
    conventions_->open_by_shortcuts(kZiHourKey, kQiyunKey);
    const QString folder = passwords_.folder();
    conventions_->show(default_conventions(folder));
    connect(conventions_, &ConventionsControls::picked, this,
            [this, folder](const engine::Conventions& conventions) {
                if (!keep_default_conventions(folder, conventions))
                    prompter_.inform(this, kConventionsNotKept);
            });
}

void SettingsWindow::build_case_location() {
    location_ = new CaseLocationControls(this, 69, 1464, passwords_.folder(),
                                         state_.server_password, prompter_);
    // After the old password's field, which follows the close button, and before the change
    // button at the top: the password fields keep their order among themselves.
    QWidget* previous = sle_1;
    for (QWidget* control : location_->chain()) {
        setTabOrder(previous, control);
        previous = control;
    }
    setTabOrder(previous, cb_1);
}

void SettingsWindow::start_change() {
    if (!flush_checks()) return;
    present(access::start_change(state_.change));
}

bool SettingsWindow::check_old_password() {
    const access::Outcome outcome =
        access::check_old_password(state_.change, sle_1->text(), passwords_.read_line());
    present(outcome);
    return !outcome.stop;
}

bool SettingsWindow::check_length() {
    const access::Outcome outcome = access::check_length(state_.change, sle_2->text());
    present(outcome);
    return !outcome.stop;
}

void SettingsWindow::confirm() {
    if (!flush_checks()) return;
    present(access::carry_out(
        access::confirm(state_.change, sle_2->text(), sle_3->text(), passwords_.read_line()),
        passwords_));
}

void SettingsWindow::switch_guard(bool on) {
    present(access::carry_out(access::switch_guard(state_.change, on, passwords_.read_line()),
                              passwords_));
}

void SettingsWindow::present(const access::Outcome& outcome) {
    state_.change = outcome.change;
    state_.mima = outcome.mima.value_or(state_.mima);
    const access::Fields fields = access::fields_of(outcome.change.phase);
    set_fields_enabled(fields.old_password, fields.new_passwords);
    if (!outcome.message.isEmpty()) prompter_.inform(this, outcome.message);
    switch (outcome.focus) {
        case access::Focus::OldPassword:
            move_focus(sle_1);
            break;
        case access::Focus::NewPassword:
            move_focus(sle_2);
            break;
        case access::Focus::Keep:
            break;
    }
    if (outcome.close) accept();
}

void SettingsWindow::done(int result) {
    closing_ = true;
    location_->keep_at_close();
    QDialog::done(result);
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    closing_ = true;
    QDialog::closeEvent(event);
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        counts_as_leave(static_cast<QFocusEvent*>(event)->reason())) {
        if (watched == cb_5)
            close_button_left();
        else
            field_left(static_cast<QLineEdit*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

bool SettingsWindow::counts_as_leave(Qt::FocusReason reason) const {
    // A message box or a menu taking the focus is not the user leaving the field.
    return !closing_ && !moving_focus_ && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::PopupFocusReason;
}

void SettingsWindow::field_left(QLineEdit* field) {
    // The close button always wins: its check waits until the focus moves on from there.
    if (QApplication::focusWidget() == cb_5) {
        parked_ = field;
        return;
    }
    queue(field == sle_1 ? old_check_ : length_check_);
}

void SettingsWindow::close_button_left() {
    QLineEdit* field = parked_;
    parked_ = nullptr;
    if (field && QApplication::focusWidget() != field)
        queue(field == sle_1 ? old_check_ : length_check_);
}

void SettingsWindow::queue(LeaveCheck& check) {
    // The check runs after the focus change has finished, never inside it; a button clicked in
    // the meantime runs it first (flush_checks). One leave, one check.
    if (check.queued) return;
    check.queued = true;
    QTimer::singleShot(0, this, [this, &check] { run_queued(check); });
}

void SettingsWindow::run_queued(LeaveCheck& check) {
    if (!check.queued) return;
    check.queued = false;
    // Closed meanwhile, or a radio button interrupted the change: nothing to check.
    if (closing_ || !check.field->isEnabled()) return;
    (this->*check.run)();
}

bool SettingsWindow::flush_checks() {
    for (LeaveCheck* check : {&old_check_, &length_check_}) {
        if (!check->queued) continue;
        check->queued = false;
        if (check->field->isEnabled() && !(this->*check->run)()) return false;
    }
    return true;
}

void SettingsWindow::move_focus(QWidget* target) {
    const bool was_moving = moving_focus_;
    moving_focus_ = true;
    target->setFocus(Qt::OtherFocusReason);
    moving_focus_ = was_moving;
}

void SettingsWindow::set_fields_enabled(bool old_field, bool new_fields) {
    // Disabling the focused field hands the focus on; that is not a leave either.
    const bool was_moving = moving_focus_;
    moving_focus_ = true;
    sle_1->setEnabled(old_field);
    sle_2->setEnabled(new_fields);
    sle_3->setEnabled(new_fields);
    moving_focus_ = was_moving;
}
}  // namespace varnel::ui
