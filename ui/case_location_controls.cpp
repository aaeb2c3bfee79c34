/*
 * Builds the group that chooses between the local file and a server, and keeps settings.ini in
 * step with it. A click or typing sets edited_; keep() then turns the controls into a keyword
 * string, writes it if it differs from the stored one, and reports in st_test. The connection test
 * goes through keep() first and reads the string back from settings.ini, so it tries what is
 * stored. The password a test obtains goes into the caller's ServerPassword, not into the file.
 */
#include "ui/case_location_controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "core/blanks.h"
#include "ui/case_location.h"
#include "ui/controls.h"
#include "ui/prompter.h"
#include "ui/server_password_dialog.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kFrameText = u"命例库位置"_s;
const QString kFileText = u"本机文件"_s;
const QString kServerText = u"服务器"_s;
const QString kHostLabel = u"主机："_s;
const QString kPortLabel = u"端口："_s;
const QString kDbnameLabel = u"数据库："_s;
const QString kUserLabel = u"用户："_s;
const QString kTestText = u"测试连接"_s;
// Shortcuts, also given as the radio buttons' accessible descriptions; kServerKey here is a key to
// press, not a settings.ini key.
const QString kFileKey = u"Alt+5"_s;
const QString kServerKey = u"Alt+6"_s;
// Spoken names, fuller than the visible texts: 服务器 alone does not say that it is the place of 命例库.
const QString kFileName = u"命例库在本机文件"_s;
const QString kServerName = u"命例库在服务器"_s;
const QString kHostName = u"服务器主机"_s;
const QString kPortName = u"服务器端口"_s;
const QString kDbnameName = u"服务器上的数据库"_s;
const QString kUserName = u"服务器用户"_s;
const QString kTestName = u"连接结果"_s;
const QString kConnected = u"已连接命例库服务器。"_s;
const QString kNoServer = u"没有填写服务器，命例库仍用本机文件。"_s;
const QString kNotKept = u"命例库位置没能存入数据文件夹的 settings.ini！"_s;
}  // namespace

CaseLocationControls::CaseLocationControls(QWidget* window, int x, int y,
                                           const QString& data_folder, ServerPassword& kept,
                                           Prompter& prompter)
    : QObject(window),
      window_(window),
      data_folder_(data_folder),
      kept_(kept),
      prompter_(prompter) {
    // The frame is a sibling of the controls, not their parent, so all positions count from the
    // window. It is created first because later siblings are stacked above it.
    gb_4 = new QGroupBox(kFrameText, window);
    gb_4->setObjectName(u"gb_4"_s);
    place(gb_4, x, y, 1856, 590);
    const auto radio = [window](const QString& name, const QString& text, const QString& spoken,
                                const QString& key, int at_x, int at_y) {
        auto* rb = new QRadioButton(text, window);
        rb->setObjectName(name);
        set_font(rb, Face{12});
        place(rb, at_x, at_y, 420, 76);
        rb->setAccessibleName(spoken);
        // As the window's other choices: out of the Tab chain, where taking the focus would pull
        // it out of a password field and run its check; Alt and a digit choose it as a click.
        rb->setFocusPolicy(Qt::NoFocus);
        rb->setAccessibleDescription(key);
        // The shortcut calls click() and not setChecked(), since only a click makes the group emit
        // buttonClicked, which stores the choice.
        connect(new QShortcut(QKeySequence(key), window), &QShortcut::activated, rb,
                &QRadioButton::click);
        return rb;
    };
    rb_file = radio(u"rb_file"_s, kFileText, kFileName, kFileKey, x + 91, y + 100);
    rb_server = radio(u"rb_server"_s, kServerText, kServerName, kServerKey, x + 600, y + 100);
    // A group of their own: beside the guard's two, the window's radio buttons would be one.
    location_ = new QButtonGroup(this);
    location_->addButton(rb_file);
    location_->addButton(rb_server);

    const auto field = [window](const QString& label_name, const QString& label,
                                const QString& name, const QString& spoken, int at_x, int at_y,
                                int width, QLabel** caption) {
        *caption = static_label(window, label_name, label, Face{12}, at_x, at_y, 230, 100);
        (*caption)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* sle = new QLineEdit(window);
        sle->setObjectName(name);
        set_font(sle, Face{12});
        // The caption takes the first 230 units. For the host, at_x is x + 60, so its field runs
        // from x + 290 to x + 1050 and ends before the port's caption at x + 1080.
        place(sle, at_x + 230, at_y, width, 100);
        sle->setAccessibleName(spoken);
        (*caption)->setBuddy(sle);
        return sle;
    };
    sle_host =
        field(u"st_host"_s, kHostLabel, u"sle_host"_s, kHostName, x + 60, y + 190, 760, &st_host);
    sle_port =
        field(u"st_port"_s, kPortLabel, u"sle_port"_s, kPortName, x + 1080, y + 190, 300, &st_port);
    sle_dbname = field(u"st_dbname"_s, kDbnameLabel, u"sle_dbname"_s, kDbnameName, x + 60, y + 310,
                       760, &st_dbname);
    sle_user =
        field(u"st_user"_s, kUserLabel, u"sle_user"_s, kUserName, x + 1080, y + 310, 500, &st_user);
    cb_test = push_button(window, u"cb_test"_s, kTestText, x + 91, y + 440, 420, 100);
    // Reached by Tab; a click leaves the focus where it was, for the reason above.
    cb_test->setFocusPolicy(Qt::TabFocus);
    st_test = static_label(window, u"st_test"_s, QString(), Face{10}, x + 560, y + 425, 1250, 150);
    st_test->setWordWrap(true);
    st_test->setAccessibleName(kTestName);

    // Filling the controls leaves edited_ false: setText() does not emit textEdited, nor
    // setChecked() buttonClicked. Merely opening the window therefore rewrites nothing.
    show_kept();
    // choose() empties the result line, so it must run before keep(), whose refusal would
    // otherwise be wiped out at once.
    connect(location_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
        edited_ = true;
        choose(button == rb_server);
        keep();
    });
    for (QLineEdit* sle : {sle_host, sle_port, sle_dbname, sle_user}) {
        connect(sle, &QLineEdit::textEdited, this, [this] { edited_ = true; });
        // This also fires when a field is left unchanged; keep() then returns at its check of
        // edited_.
        connect(sle, &QLineEdit::editingFinished, this, [this] { keep(); });
    }
    connect(cb_test, &QPushButton::clicked, this, &CaseLocationControls::test);
}

QList<QWidget*> CaseLocationControls::chain() const {
    return {sle_host, sle_port, sle_dbname, sle_user, cb_test};
}

void CaseLocationControls::show_kept() {
    const QString server = kept_server(data_folder_);
    const auto fields = cases::fields_of(server);
    // A URI written by hand shows no fields; it stays as it is until one is typed in.
    if (fields) {
        sle_host->setText(fields->host);
        sle_port->setText(fields->port);
        sle_dbname->setText(fields->dbname);
        sle_user->setText(fields->user);
        // A password written there by hand is never written back.
        for (const auto& other : fields->others)
            if (other.first != u"password"_s) others_.append(other);
    }
    (server.isEmpty() ? rb_file : rb_server)->setChecked(true);
    // Also clears the result line, so the password notice has to come after it.
    choose(!server.isEmpty());
    if (cases::holds_password(server)) tell(password_in_settings());
}

// Disabled fields hold on to their text, so switching to the file and back loses nothing typed.
void CaseLocationControls::choose(bool server) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{sle_host, sle_port, sle_dbname, sle_user, cb_test})
        w->setEnabled(server);
    tell(QString());
}

cases::ServerFields CaseLocationControls::fields() const {
    return {core::trim_blanks(sle_host->text()), core::trim_blanks(sle_port->text()),
            core::trim_blanks(sle_dbname->text()), core::trim_blanks(sle_user->text()), others_};
}

CaseLocationControls::Kept CaseLocationControls::keep() {
    // Without this, a URI the fields cannot show would be replaced by what the blank fields give
    // as soon as one lost the focus.
    if (!edited_) return Kept::Yes;
    // With the file chosen the setting stays empty, and keep_server() turns its empty string into
    // removal of the key.
    const cases::ServerSetting setting =
        rb_server->isChecked() ? cases::server_setting(fields()) : cases::ServerSetting{};
    // edited_ stays true here, so the next call checks the fields again, while settings.ini still
    // holds its former value.
    if (!setting.refusal.isEmpty()) {
        tell(setting.refusal);
        return Kept::Refused;
    }
    tell(rb_server->isChecked() && setting.conninfo.isEmpty() ? kNoServer : QString());
    // Cleared before the message below can open: an editingFinished that arrives while it is shown
    // finds nothing to keep.
    edited_ = false;
    // An edit that ends in the string already stored, such as a port changed and changed back,
    // does not touch the file.
    if (setting.conninfo == kept_server(data_folder_)) return Kept::Yes;
    if (keep_server(data_folder_, setting.conninfo)) return Kept::Yes;
    prompter_.inform(window_, kNotKept);
    return Kept::NotWritten;
}

// Relies on keep() having put its refusal in st_test. A failed write needs nothing here, as keep()
// has already shown a message for it.
void CaseLocationControls::keep_at_close() {
    // The group's line goes with the window: a refusal is said in a message instead.
    if (keep() == Kept::Refused) prompter_.inform(window_, st_test->text());
}

void CaseLocationControls::test() {
    // What is tested is what is kept: the fields as typed, or a string written by hand.
    if (keep() != Kept::Yes) return;  // the group or a message says why
    const QString conninfo = kept_server(data_folder_);
    if (conninfo.isEmpty()) return tell(kNoServer);
    if (cases::holds_password(conninfo)) return tell(password_in_settings());
    tell(QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack, so each set needs its restore. The callback takes the wait cursor
    // off while the dialog is open and puts it back before the next attempt, leaving exactly one
    // for the restore after the call. A cancelled dialog ends the attempts, and the library comes
    // back with the refusal as its problem.
    const auto library = open_server(conninfo, kept_, [this](const QString& reason) {
        QApplication::restoreOverrideCursor();
        auto typed = ask_server_password(window_, reason);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return typed;
    });
    QApplication::restoreOverrideCursor();
    // The library was opened only for this answer and is destroyed on return.
    tell(library->problem() ? library->problem()->message : kConnected);
}

// The accessible name stays 连接结果, so the changing line goes into the description as well; an empty
// line clears both.
void CaseLocationControls::tell(const QString& line) {
    st_test->setText(line);
    st_test->setAccessibleDescription(line);
}
}  // namespace varnel::ui
