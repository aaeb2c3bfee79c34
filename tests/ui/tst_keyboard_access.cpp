/*
 * Checks two sides of keyboard access: what Qt's accessibility interfaces report about windows,
 * controls and labels, and what keys do in a shown window. Most tests are driven by tables that
 * give windows and controls by object name; the test then looks them up in a ProgramWindows of its
 * own, which also carries the state and prompter that the radio button test reads. accessible()
 * does the reading for the first side. On the second side show_active() comes before the keys,
 * because focus needs an active window, and close_next_modal() is armed before a key that may open
 * a modal window, which would otherwise hold up the test.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "program_windows.h"
#include "ui/main_window.h"
#include "window_test_support.h"

using namespace Qt::StringLiterals;
using ui_test::focus_name;
using ui_test::settle;
using ui_test::show_active;

// A person with a keyboard and a screen reader, and no mouse: every control says what it is,
// every window what it is for, Enter presses the focused button, and the standard keys work.
class TestKeyboardAccess : public ui_test::WorkingFolderFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so no
    // row sees files left in the folder by the one before.
    void init() { enter_fresh_folder(); }
    void cleanup() { leave_folder(); }

    void controls_say_what_they_are_data();
    void controls_say_what_they_are();
    void nothing_goes_unnamed_data();
    void nothing_goes_unnamed();
    void no_label_hides_its_text_data();
    void no_label_hides_its_text();
    void labels_name_their_fields_data();
    void labels_name_their_fields();
    void enter_presses_the_focused_button_data();
    void enter_presses_the_focused_button();
    void f1_opens_the_instructions();
    void escape_closes_data();
    void escape_closes();
    void radio_buttons_by_alt_and_a_digit_data();
    void radio_buttons_by_alt_and_a_digit();
};

namespace {
// An object without an accessibility interface reads as an empty string, just like one without a
// name, so the emptiness checks report both.
QString accessible(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(text) : QString();
}

// Closes whatever modal window a key opens over `under`, and keeps its name.
std::shared_ptr<QString> close_next_modal(QWidget* under) {
    // The string is shared because the timer's lambda writes it after this function has returned,
    // and a caller may drop its own copy, as the Enter test does.
    auto seen = std::make_shared<QString>();
    // The timer belongs to `under` and dies with it, so it can go on polling harmlessly when no
    // window ever opens. Polling works where a later call wouldn't: a modal exec() doesn't return
    // to the test, but its event loop still serves timers.
    auto* timer = new QTimer(under);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [seen, under, timer] {
        QWidget* modal = QApplication::activeModalWidget();
        // Until a modal window appears, each tick does nothing. `under` may be modal itself and
        // has to be passed over, or the timer would close the window being tested.
        if (!modal || modal == under) return;
        *seen = modal->objectName();
        // The name is read before this, as a window may not outlast its closing. The stop that
        // follows limits the timer to one window.
        modal->close();
        timer->stop();
    });
    timer->start();
    return seen;
}
}  // namespace

void TestKeyboardAccess::controls_say_what_they_are_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Control names repeat across windows, so a row needs both: cb_1 is 打印 in xj_1 but 确定 in
    // w_pass1. The expected name is compared exactly, not as a part.
    const QList<std::tuple<const char*, const char*, QString>> rows{
        {"mian", "ddlb_2", u"年份"_s},
        {"mian", "ddlb_3", u"月份"_s},
        {"mian", "ddlb_4", u"日期"_s},
        {"mian", "ddlb_1", u"时辰"_s},
        {"mian", "sle_4", u"测算结果"_s},
        {"mian", "cb_2", u"测算"_s},
        {"mian", "cb_7", u"设置密码"_s},
        {"mian", "cb_5", u"退出"_s},
        {"xj_1", "mle_1", u"命理分析报告"_s},
        {"xj_1", "cb_1", u"打印"_s},
        {"xj_1", "cb_2", u"关闭"_s},
        {"xj_1", "cb_4", u"保存"_s},
        {"w_pass1", "sle_1", u"密码"_s},
        {"w_pass1", "cb_1", u"确定"_s},
        {"w_pass", "sle_1", u"旧密码"_s},
        {"w_pass", "sle_2", u"新密码"_s},
        {"w_pass", "sle_3", u"再输一次新密码"_s},
        {"w_pass", "rb_1", u"关闭密码功能"_s},
        {"w_pass", "rb_2", u"打开密码功能"_s},
        {"w_pass", "cb_1", u"修改密码"_s},
        {"w_shuoming", "ole_1", u"说明文档"_s},
        {"w_about", "cb_1", u"确定"_s},
        {"mian", "ck_1", u"闰月"_s},
        {"mian", "cb_6", u"公历输入"_s},
        {"w_gongli", "de_1", u"出生日期"_s},
        {"w_gongli", "ck_solar", u"按真太阳时"_s},
        {"w_gongli", "cb_ok", u"确定"_s},
        {"w_gongli", "cb_cancel", u"取消"_s},
    };
    for (const auto& [window, control, name] : rows)
        QTest::addRow("%s %s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control) << name;
}

void TestKeyboardAccess::controls_say_what_they_are() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    ui_test::ProgramWindows windows;
    QWidget* found = windows.window(window)->findChild<QWidget*>(control);
    // Keeps a control that isn't there apart from one that has the wrong name; without it both
    // would end in a failed name comparison.
    QVERIFY(found);
    QCOMPARE(accessible(found, QAccessible::Name), name);
}

void TestKeyboardAccess::nothing_goes_unnamed_data() {
    QTest::addColumn<QString>("window");
    for (const QString& name : ui_test::ProgramWindows::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestKeyboardAccess::nothing_goes_unnamed() {
    QFETCH(QString, window);
    ui_test::ProgramWindows windows;
    QWidget* w = windows.window(window);
    QVERIFY(!accessible(w, QAccessible::Name).isEmpty());
    QVERIFY(!accessible(w, QAccessible::Description).isEmpty());
    // Everything a person reaches, and every frame: a label is named by its text.
    QStringList unnamed;
    // Names are collected and reported together, so one run lists the unnamed controls of the
    // window instead of stopping at the first.
    for (QWidget* control : w->findChildren<QWidget*>()) {
        // isVisibleTo(w) asks whether the control would show if w did, which lets this test work
        // without showing the window. Plain isVisible() would be false for all of them and nothing
        // would be checked.
        if (!control->isVisibleTo(w) || qobject_cast<QLabel*>(control)) continue;
        // Focus policy alone isn't enough: rb_2 in w_pass takes no focus but is chosen with Alt
        // and a digit, and it counts here because it is a button.
        const bool reached = control->focusPolicy() != Qt::NoFocus ||
                             qobject_cast<QAbstractButton*>(control) ||
                             qobject_cast<QGroupBox*>(control);
        if (!reached || control->objectName().isEmpty()) continue;  // Qt's own parts
        if (accessible(control, QAccessible::Name).isEmpty()) unnamed << control->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
}

// Shares the window list, so this test has to fetch the same "window" column.
void TestKeyboardAccess::no_label_hides_its_text_data() { nothing_goes_unnamed_data(); }

// A name given to a label takes the place of its text for a screen reader: the text then has to
// be its description, or in the name itself (a shortened one's whole is its tooltip).
void TestKeyboardAccess::no_label_hides_its_text() {
    QFETCH(QString, window);
    ui_test::ProgramWindows windows;
    QWidget* w = windows.window(window);
    QStringList hidden;
    for (auto* label : w->findChildren<QLabel*>()) {
        // A label without text has nothing to hide.
        if (!label->isVisibleTo(w) || label->text().isEmpty()) continue;
        const QString name = accessible(label, QAccessible::Name);
        const QString whole = label->toolTip().isEmpty() ? label->text() : label->toolTip();
        // A label fails only if both ways out are closed. Say it shows "abc…" with the tooltip
        // "abcdef": a name containing "abcdef" passes, and so does the description "abc…", since
        // the description is compared with the shown text and not with the tooltip.
        if (!name.contains(whole) && accessible(label, QAccessible::Description) != label->text())
            hidden << label->objectName();
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u", "_s)));
}

void TestKeyboardAccess::labels_name_their_fields_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    // A QLabel has a single buddy, so st_1 is tied to the year list ddlb_2 alone. The month and
    // day lists, ddlb_3 and ddlb_4, are held to names of their own in controls_say_what_they_are.
    QTest::newRow("date lists") << u"mian"_s << u"st_1"_s << u"ddlb_2"_s;
    QTest::newRow("period list") << u"mian"_s << u"st_5"_s << u"ddlb_1"_s;
    QTest::newRow("result") << u"mian"_s << u"st_6"_s << u"sle_4"_s;
    QTest::newRow("report") << u"xj_1"_s << u"st_1"_s << u"mle_1"_s;
    QTest::newRow("login password") << u"w_pass1"_s << u"st_2"_s << u"sle_1"_s;
    QTest::newRow("old password") << u"w_pass"_s << u"st_2"_s << u"sle_1"_s;
    QTest::newRow("new password") << u"w_pass"_s << u"st_3"_s << u"sle_2"_s;
    QTest::newRow("repeated password") << u"w_pass"_s << u"st_4"_s << u"sle_3"_s;
    QTest::newRow("server host") << u"w_pass"_s << u"st_host"_s << u"sle_host"_s;
    QTest::newRow("server port") << u"w_pass"_s << u"st_port"_s << u"sle_port"_s;
    QTest::newRow("server database") << u"w_pass"_s << u"st_dbname"_s << u"sle_dbname"_s;
    QTest::newRow("server user") << u"w_pass"_s << u"st_user"_s << u"sle_user"_s;
    QTest::newRow("server password")
        << u"w_server_password"_s << u"st_password"_s << u"sle_password"_s;
    QTest::newRow("Gregorian date") << u"w_gongli"_s << u"st_1"_s << u"de_1"_s;
    QTest::newRow("clock time") << u"w_gongli"_s << u"st_2"_s << u"te_1"_s;
    QTest::newRow("zone") << u"w_gongli"_s << u"st_3"_s << u"cbx_zone"_s;
    QTest::newRow("longitude") << u"w_gongli"_s << u"st_5"_s << u"sb_lon"_s;
}

void TestKeyboardAccess::labels_name_their_fields() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, field);
    ui_test::ProgramWindows windows;
    QWidget* w = windows.window(window);
    auto* st = w->findChild<QLabel*>(label);
    QWidget* target = w->findChild<QWidget*>(field);
    QVERIFY(st && target);
    QCOMPARE(st->buddy(), target);
    // A screen reader learns it from the field: the label is its Label relation.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(target);
    // A field can have more than one label related to it, so the expected one is looked for among
    // them all, and the failure message lists those found.
    QStringList labels;
    for (const auto& [other, relation] : face->relations(QAccessible::Label))
        labels << other->object()->objectName();
    QVERIFY2(labels.contains(label), qPrintable(labels.join(u", "_s)));
}

void TestKeyboardAccess::enter_presses_the_focused_button_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // The rows come from the real windows, so a new button that Tab can reach is tested without an
    // entry being added by hand.
    ui_test::ProgramWindows windows;
    for (const QString& name : ui_test::ProgramWindows::names()) {
        QWidget* w = windows.window(name);
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            // Only buttons that can take the focus by Tab qualify. The bit test also accepts
            // StrongFocus, which includes TabFocus, and turns away ClickFocus and NoFocus.
            if (!b->isVisibleTo(w) || !b->isEnabled() || !(b->focusPolicy() & Qt::TabFocus))
                continue;
            // Three rows for each button. Return and the keypad's Enter are different key codes in
            // Qt, so handling one doesn't cover the other.
            for (const auto& [key, label] : {std::pair{Qt::Key_Return, "Enter"},
                                             {Qt::Key_Enter, "keypad Enter"},
                                             {Qt::Key_Space, "Space"}})
                QTest::addRow("%s %s %s", qPrintable(name), qPrintable(b->objectName()), label)
                    << name << b->objectName() << int(key);
        }
    }
}

void TestKeyboardAccess::enter_presses_the_focused_button() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    ui_test::ProgramWindows windows;
    QWidget* w = windows.window(window);
    QVERIFY(show_active(w));
    auto* target = w->findChild<QPushButton*>(button);
    target->setFocus(Qt::TabFocusReason);
    // Settles that the focus really moved; otherwise the key below would test some other situation
    // than the row names.
    QCOMPARE(QApplication::focusWidget(), target);

    // Only the focused one: not the window's default, nor any other.
    QList<std::pair<QPushButton*, std::shared_ptr<QSignalSpy>>> spies;
    // Hidden and disabled buttons are watched too, so a stray press on one of them also counts.
    // The spies sit behind shared pointers because a QSignalSpy can't be copied into a list.
    for (QPushButton* b : w->findChildren<QPushButton*>())
        spies << std::pair{b, std::make_shared<QSignalSpy>(b, &QAbstractButton::clicked)};
    close_next_modal(w);  // the settings, instructions and about windows open over the main one
    // A real keypad Enter arrives with KeypadModifier, and keyClick sends only the modifiers it is
    // given.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, Qt::Key(key), modifiers);
    settle();
    // Exactly one click on the target and none elsewhere: a key handled both by the button and by
    // the window would give a count of 2 and fail.
    for (const auto& [b, spy] : spies)
        QVERIFY2(spy->count() == (b == target ? 1 : 0),
                 qPrintable(u"%1 pressed %2 times"_s.arg(b->objectName()).arg(spy->count())));
}

void TestKeyboardAccess::f1_opens_the_instructions() {
    ui_test::ProgramWindows windows;
    QWidget* main = windows.main();
    QVERIFY(show_active(main));
    // Armed before the key is sent. The name is compared right after keyClick, without settle(),
    // so the test counts on F1 not returning until the timer has closed the window. If nothing
    // opens, the string stays empty and the comparison fails.
    const auto opened = close_next_modal(main);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(*opened, u"w_shuoming"_s);
}

// mian and w_pass1, which other tables here use, have no row, so nothing is asserted about Escape
// in them.
void TestKeyboardAccess::escape_closes_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("analysis") << u"xj_1"_s;
    QTest::newRow("instructions") << u"w_shuoming"_s;
    QTest::newRow("about") << u"w_about"_s;
    QTest::newRow("settings") << u"w_pass"_s;
    QTest::newRow("Gregorian entry") << u"w_gongli"_s;
    QTest::newRow("solar-term chart") << u"w_paipan"_s;
    QTest::newRow("reverse lookup") << u"w_fancha"_s;
    QTest::newRow("save a case") << u"w_save_case"_s;
    QTest::newRow("case library") << u"w_cases"_s;
    QTest::newRow("server password") << u"w_server_password"_s;
}

void TestKeyboardAccess::escape_closes() {
    QFETCH(QString, window);
    ui_test::ProgramWindows windows;
    QWidget* w = windows.window(window);
    QVERIFY(show_active(w));
    // keyClick needs a widget to send to. The key goes to the focused control and not to the
    // window, so a control that kept Escape to itself would fail the test.
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void TestKeyboardAccess::radio_buttons_by_alt_and_a_digit_data() {
    // The column names the button that holds the focus while the digits are pressed, to show that
    // the shortcut doesn't depend on where the focus is.
    QTest::addColumn<QString>("focused");
    QTest::newRow("change button focused") << u"cb_1"_s;
    QTest::newRow("close button focused") << u"cb_5"_s;
}

void TestKeyboardAccess::radio_buttons_by_alt_and_a_digit() {
    QFETCH(QString, focused);
    ui_test::ProgramWindows windows;
    QWidget* w = windows.window(u"w_pass"_s);
    QVERIFY(show_active(w));
    // The digit follows the button's number and not the stored value: Alt+2 checks rb_2 and stores
    // "1", Alt+1 checks rb_1 and stores "0".
    auto* on = w->findChild<QRadioButton*>(u"rb_2"_s);
    auto* off = w->findChild<QRadioButton*>(u"rb_1"_s);
    w->findChild<QWidget*>(focused)->setFocus(Qt::TabFocusReason);

    // They stay out of the Tab chain, and choosing one leaves the focus where it was.
    QCOMPARE(on->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
    QVERIFY(on->isChecked());
    // The state is read straight after the key, with no other button pressed in between: the
    // choice has to take effect at once.
    QCOMPARE(windows.state.mima, u"1"_s);
    QCOMPARE(focus_name(), focused);
    // Going back again makes sure that each button really changes the state, whichever of them was
    // checked at the start.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
    QVERIFY(off->isChecked());
    QCOMPARE(windows.state.mima, u"0"_s);
    QCOMPARE(focus_name(), focused);
    // Switching either way must not have put a message before the user.
    QVERIFY(windows.prompter.informed.isEmpty());
    QVERIFY(windows.folder.exists());
}

// QTEST_MAIN creates the QApplication before the test object; widgets, focus and accessibility
// interfaces all need it.
QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboard_access.moc"
