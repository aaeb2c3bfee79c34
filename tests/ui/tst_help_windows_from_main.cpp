/*
 * Drives the main window's buttons by mouse and by keyboard and checks which modal dialog a press
 * opens. A table supplies the button, the input method and the expected window name, and one test
 * function runs once per row. Since a press blocks while the dialog is open, the dialog is
 * examined in a timer callback queued beforehand, which records what it saw and closes the dialog;
 * the comparisons follow once the press has returned.
 */
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/report_printer.h"

using namespace Qt::StringLiterals;
using namespace ui_test;

class TestHelpWindowsFromMain : public WorkingFolderFixture {
    Q_OBJECT
private slots:
    void init() { enter_fresh_folder(); }
    void cleanup() { leave_folder(); }

    void buttons_open_modal_windows_data();
    void buttons_open_modal_windows();
};

void TestHelpWindowsFromMain::buttons_open_modal_windows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("by_keyboard");
    QTest::addColumn<QString>("window");
    for (const bool keys : {false, true}) {
        const char* how = keys ? "keyboard" : "mouse";
        QTest::addRow("设置密码, %s", how) << u"cb_7"_s << keys << u"w_pass"_s;
        QTest::addRow("说明, %s", how) << u"cb_1"_s << keys << u"w_shuoming"_s;
        QTest::addRow("关于, %s", how) << u"cb_3"_s << keys << u"w_about"_s;
    }
}

void TestHelpWindowsFromMain::buttons_open_modal_windows() {
    QFETCH(QString, button);
    QFETCH(bool, by_keyboard);
    QFETCH(QString, window);
    // Declared ahead of the window that receives them, so they are destroyed after it.
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    const test_support::PasswordFolder folder;
    varnel::ui::MainWindow main(state, prompter, printer, folder.file());
    QVERIFY(show_active(&main));

    QString opened;
    bool modal = false;
    // Queued before the press, this runs in the dialog's own event loop while the press is still
    // waiting. With no modal dialog up it returns early, and the empty name then fails the
    // comparison below.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        opened = dialog->objectName();
        modal = dialog->isModal() && dialog->parentWidget() == &main;
        press_close_box(dialog);
    });
    auto* cb = main.findChild<QPushButton*>(button);
    if (by_keyboard) {
        cb->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cb, Qt::Key_Space);
    } else {
        QTest::mouseClick(cb, Qt::LeftButton);
    }
    // The click returns only when the window has closed again.
    QCOMPARE(opened, window);
    QVERIFY(modal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(prompter.informed, QStringList());
}

QTEST_MAIN(TestHelpWindowsFromMain)
#include "tst_help_windows_from_main.moc"
