/*
 * Drives the analysis window through real widgets and checks what it shows, prints and saves. A
 * test puts a calculated chart into an AppState, hands the window that state with a prompter and a
 * printer, then acts by mouse, key or menu. The outcome is read back from the recorders, the saved
 * file or a private print server. Dialogs run their own event loops and hold up the call that
 * opened them, so whatever answers a dialog must be armed before the action that raises it.
 * initTestCase moves the home folder into a temporary one and creates the server, which the saving
 * and printing tests rely on.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "analysis/report.h"
#include "document/files.h"
#include "engine/lunar_chart/record.h"
#include "tests/document/pdf_tools.h"
#include "tests/document/print_server.h"
#include "tests/document/reading_fixture.h"
#include "tests/support/worked_chart.h"
#include "tests/ui/window_test_support.h"
#include "ui/analysis_window.h"
#include "ui/app_state.h"
#include "ui/report_printer.h"
#include "ui/units.h"

using namespace Qt::StringLiterals;
using ui_test::RecordingPrinter;
using varnel::ui::PrintOutcome;

// Qt Test runs the slots in the order declared here, and a slot ending in _data fills the table
// whose rows the slot of the same name runs through. The order matters for saving: the folder of
// the last save is remembered for the whole run, and next_save_opens_where_the_last_went expects
// to start out in documents_.
class TestAnalysisWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void shows_the_report();
    void every_opening_builds_it_anew();
    void openings_share_what_the_style_keeps();
    void report_is_selectable_not_editable();
    void layout_and_keyboard_order();
    void print_confirmation_data();
    void print_confirmation();
    void every_print_path_data();
    void every_print_path();
    void print_failures_in_real_boxes_data();
    void print_failures_in_real_boxes();
    void saves_through_the_dialog_data();
    void saves_through_the_dialog();
    void asks_before_replacing();
    void failed_save_says_why();
    void next_save_opens_where_the_last_went();
    void prints_through_the_print_server();
    void print_dialog_chooses_the_printer();
    void preview_then_print();
    void preview_without_a_printer();
    void print_server_says_no_data();
    void print_server_says_no();
    void close_button_and_close_box();

private:
    // Becomes HOME for the whole process, and goes with all its contents when the test object is
    // destroyed.
    QTemporaryDir home_;
    // The folder QStandardPaths must report for documents. Tests that save into it remove their
    // files again, because saves_through_the_dialog ends by checking that it holds none.
    QString documents_;
    // Shared by the printing tests, so its finished jobs pile up from one to the next; each test
    // counts them beforehand and looks for a difference.
    std::unique_ptr<document_test::PrintServer> server_;
};

namespace {
// Lunar 1985-07-13, period 未: 乙丑 甲申 己亥 辛未, 牛.
const varnel::engine::CalculationRecord kWorked =
    varnel::engine::calculation_of({{1985, 7, 13, false}, varnel::engine::Branch::Wei});
// The window has to say this for PrintOutcome::NoPrinter and the next text for
// PrintOutcome::Failed. HandedOver and Declined must pass without a word.
const QString kNoPrinter = u"没有可用的打印机，请先安装打印机！"_s;
const QString kPrintFailed = u"打印失败！"_s;

// For tests that do not look at the wording of the report, or that need a chart different from
// known_state().
varnel::ui::AppState chart_state() {
    varnel::ui::AppState state;
    state.record = kWorked;
    return state;
}

// Lunar 1986-4-24 午 as the main window leaves it: the chart of the paper tests, whose reading
// is written down in tests/data.
varnel::ui::AppState known_state() {
    // Only the record is filled in. The destiny text that shows_the_report later finds in gxj1 was
    // therefore put there by the window.
    varnel::ui::AppState state;
    // Has to stay the same birth as worked_chart and document_test::known_reading(), since screen,
    // file and paper are compared with those.
    state.record =
        varnel::engine::calculation_of({{1986, 4, 24, false}, varnel::engine::Branch::Wu});
    return state;
}

// The search goes by object name and type through all descendants, so renaming the widget in the
// window means changing it here too.
QPlainTextEdit* report_of(QWidget& window) { return window.findChild<QPlainTextEdit*>(u"mle_1"_s); }
// The names in use are cb_1 for 打印, cb_2 for 关闭 and cb_4 for 保存; layout_and_keyboard_order ties
// each name to its text.
QPushButton* button(QWidget& window, const QString& name) {
    return window.findChild<QPushButton*>(name);
}

// Does `act` to the next window of type T once it is the active modal one (or, for a menu,
// the open popup). Polls, because that window runs its own event loop; gives up after ten
// seconds, so a window that never comes fails the test instead of acting on a later one.
template <typename T>
void when_up(std::function<void(T*)> act) {
    // Without a parent and on the heap, because it has to outlive this call: the function returns
    // at once and the caller then opens the window.
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(10000);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, deadline] {
        // An open popup goes first, since a menu never is the active modal widget and would be
        // missed if a dialog were asked for instead.
        QWidget* up = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::activeModalWidget();
        // A window of another type gives null and the polling goes on. That lets a wait for a
        // message box be armed while the file dialog is still the active one.
        T* window = qobject_cast<T*>(up);
        if ((window && window->isVisible()) || deadline.hasExpired()) {
            // Stopped before `act` runs, because `act` may open a further dialog with its own
            // event loop, in which this timer would fire again and act twice.
            timer->stop();
            // The lambda belongs to the connection of this timer, so deleting it outright would
            // destroy the captures in use. A deferred delete also waits out any event loop nested
            // inside `act`.
            timer->deleteLater();
            // When the time is up with no such window, `act` is never called, and the caller's own
            // checks must notice that nothing happened.
            if (window) act(window);
        }
    });
    timer->start();
}

// The OK button of a print or file dialog, whatever its text.
void press_ok(QDialog* dialog) {
    // A QVERIFY that fails in a helper records the failure but leaves only the helper, not the
    // test that called it.
    auto* box = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(box);
    QAbstractButton* ok = box->button(QDialogButtonBox::Ok);
    // button() gives null for a button the box lacks: print dialogs have OK, while a file dialog
    // that saves has Save in its place.
    if (!ok) ok = box->button(QDialogButtonBox::Save);
    QVERIFY(ok);
    // The click is handled before this returns. If it raises a question, as for an existing file,
    // the call comes back only after the question is answered.
    QTest::mouseClick(ok, Qt::LeftButton);
}

// The menu item with this text, clicked.
void click_item(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            // actionGeometry is in the menu's own coordinates, which is what mouseClick expects
            // for a position in that widget.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    // With no such item the menu is closed, so that the test goes on to fail at its checks and
    // does not hang on an open menu.
    menu->close();
}

// A right click, as the window system delivers it.
void right_click(QWidget* target, QPoint where) {
    // The event carries the point twice, relative to the target and on the screen. sendEvent
    // delivers it at once and does not take ownership, so it can live on the stack.
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, target->mapToGlobal(where));
    QApplication::sendEvent(target, &event);
}

// A key pressed in the window; after a dialog the window first takes the focus back, as the
// window system gives it.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // A shortcut counts only in the active window, and a dialog that has just closed may have left
    // none active.
    if (!window.isActiveWindow()) ui_test::show_active(&window);
    // The key goes where a typed one would go, to the focused widget, or to the window itself when
    // nothing has the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, key, modifiers);
}

// Button prints on the default printer after a confirmation and CtrlP goes through the print
// dialog. The other three all lead to the preview, as the rows of every_print_path_data pair them.
enum class Path { Button, CtrlP, CtrlShiftP, WindowMenu, ReportMenu };

// Asks the window to print along `path`, as a person would: the confirmation box, if any, is
// answered OK.
void ask_to_print(QWidget& window, Path path) {
    switch (path) {
        case Path::Button:
            // Armed before the click, because a real confirmation box keeps mouseClick from
            // returning until it is answered. The other paths ask for no confirmation.
            ui_test::answer_next_box(ui_test::Answer::Ok);
            QTest::mouseClick(button(window, u"cb_1"_s), Qt::LeftButton);
            break;
        case Path::CtrlP:
            press(window, Qt::Key_P, Qt::ControlModifier);
            break;
        case Path::CtrlShiftP:
            press(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Path::WindowMenu:
            when_up<QMenu>([](QMenu* menu) { click_item(menu, u"打印预览…"_s); });
            // Sent straight to the window, so it is the window's own menu that opens, whatever
            // child may lie under the point.
            right_click(&window, ui_test::table_point(&window, 2400, 100));
            break;
        case Path::ReportMenu:
            when_up<QMenu>([](QMenu* menu) { click_item(menu, u"打印预览…"_s); });
            // A text area is a scroll area whose contents sit on its viewport, so mouse and menu
            // events go there, with positions relative to it.
            right_click(report_of(window)->viewport(), {20, 20});
            break;
    }
}

// A file that cannot be opened gives the same result as an empty one, so callers compare with text
// that is not empty. For a PDF only the ASCII start is of use after the decoding.
QString read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
}  // namespace

// Test columns of these types need them known to the meta-type system. The macro has to stand
// outside any namespace, hence after the unnamed one is closed.
Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(PrintOutcome)
Q_DECLARE_METATYPE(RecordingPrinter::Way)

void TestAnalysisWindow::initTestCase() {
    // A Chinese desktop whose documents folder is 文档, in a home of the test's own.
    QVERIFY(home_.isValid());
    documents_ = home_.filePath(u"文档"_s);
    // The folder is created beforehand so that the save dialog has a real place to open in.
    QVERIFY(QDir().mkpath(documents_));
    QVERIFY(QDir().mkpath(home_.filePath(u".config"_s)));
    QFile dirs(home_.filePath(u".config/user-dirs.dirs"_s));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    // The bytes are 文档 in UTF-8, the same name as in documents_. $HOME is written literally and is
    // expanded by whoever reads the file.
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/\xe6\x96\x87\xe6\xa1\xa3\"\n");
    // Closing flushes the line to disk, which must happen before QStandardPaths reads it below.
    dirs.close();
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home_.filePath(u".config"_s).toLocal8Bit());
    // Proves that the move took effect before any test saves a file; otherwise the saving tests
    // would write into the home of whoever runs them.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents_);

    // Comes after the environment is changed, so the server is set up with the test's home and not
    // the user's.
    server_ = std::make_unique<document_test::PrintServer>();
}

// Done here and not left to the destructor, so the server goes while the application object and
// home_ both still exist.
void TestAnalysisWindow::cleanupTestCase() { server_.reset(); }

void TestAnalysisWindow::shows_the_report() {
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    // show() returns at once where exec() would wait for the window to close, so the test can look
    // at it directly.
    window.show();
    const QString shown = report_of(window)->toPlainText();
    QCOMPARE(shown, worked_chart::screen_text());
    // The window also writes the destiny text back into the state it was given by reference.
    QCOMPARE(state.gxj1, worked_chart::destiny_text());
    // The heading is preceded by exactly 82 spaces: it is found at index 82, and the next check
    // shows that positions 0 to 81 hold nothing but spaces.
    QCOMPARE(shown.indexOf(u"命理分析："_s), 82);
    QCOMPARE(shown.left(82), QString(82, u' '));
    QVERIFY(shown.contains(u"年柱：丙寅，五行属：火。  月柱：癸巳，五行属：水。  "_s));
    // The report is a single paragraph, so the line breaks seen on screen come from wrapping
    // alone.
    QVERIFY(!shown.contains(u'\n'));
    // Opening the window must neither ask nor announce anything.
    QVERIFY(prompter.informed.isEmpty() && prompter.confirmed.isEmpty());
}

void TestAnalysisWindow::every_opening_builds_it_anew() {
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    QString first, second;
    {
        // The block destroys this window before the next is built, so the second text cannot come
        // from the first window. Neither is shown, which means the report has to be ready after
        // construction.
        varnel::ui::AnalysisWindow window(state, prompter, printer);
        first = report_of(window)->toPlainText();
    }
    {
        varnel::ui::AnalysisWindow window(state, prompter, printer);
        second = report_of(window)->toPlainText();
    }
    QCOMPARE(second, first);

    // A new record, and a stale destiny text from the last opening: both are rebuilt.
    state.record = known_state().record;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    // gxj1 still held the text of the first chart when this window opened. Had the window appended
    // to it, or filled it only when empty, the comparison would fail.
    QCOMPARE(state.gxj1, worked_chart::destiny_text());
    QCOMPARE(report_of(window)->toPlainText(), worked_chart::screen_text());
}

// The style keeps the pixmaps of a scroll bar it drew under the identity of its palette: each
// opening's report, and its scroll bars, take the same palette, so no opening leaves pixmaps of
// its own behind in the cache (thousands of openings once grew the program by megabytes).
void TestAnalysisWindow::openings_share_what_the_style_keeps() {
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    // Takes three keys per opening, six in all: 0 to 2 from the first window and 3 to 5 from the
    // second.
    QList<qint64> keys;
    for (int opening = 0; opening < 2; ++opening) {
        varnel::ui::AnalysisWindow window(state, prompter, printer);
        QVERIFY(ui_test::show_active(&window));
        QPlainTextEdit* report = report_of(window);
        QCOMPARE(report->palette().color(QPalette::Text), QColor(0, 0, 255));
        // A palette's key is shared by its copies, while a palette built separately from the same
        // colours has another key. Equal keys therefore prove sharing, which a comparison of
        // colours could not. They are plain numbers, so they may be compared after the first
        // window is gone.
        keys << report->palette().cacheKey() << report->verticalScrollBar()->palette().cacheKey()
             << report->horizontalScrollBar()->palette().cacheKey();
    }
    QCOMPARE(keys.mid(3), keys.first(3));
}

void TestAnalysisWindow::report_is_selectable_not_editable() {
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    QPlainTextEdit* area = report_of(window);
    // The report has the focus on opening, so the keyboard scrolls and copies without a click
    // first.
    QCOMPARE(QApplication::focusWidget(), area);
    QVERIFY(area->isEnabled());
    QCOMPARE(area->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(area->font().pointSizeF(), ui_test::table_points(area, 16));
    QCOMPARE(area->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(area->palette().color(QPalette::Base), QColor(166, 202, 240));
    // Wrapped into lines that fit: no horizontal scrolling, the vertical bar in use.
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);

    // Letters, Delete and Backspace all reach the focused report, and none of them may change its
    // text.
    QTest::keyClicks(area, u"abc"_s);
    QTest::keyClick(area, Qt::Key_Delete);
    QTest::keyClick(area, Qt::Key_Backspace);
    QCOMPARE(area->toPlainText(), worked_chart::screen_text());

    // Emptied first, so that the text found below can only come from this copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    // The copy matches the unwrapped text: breaks made by wrapping do not end up on the clipboard.
    QCOMPARE(QApplication::clipboard()->text(), worked_chart::screen_text());
}

void TestAnalysisWindow::layout_and_keyboard_order() {
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    QCOMPARE(window.objectName(), u"xj_1"_s);
    QCOMPARE(window.windowTitle(), u"命运详解"_s);
    QCOMPARE(window.size(), ui_test::table_size(&window, 2569, 1516));
    // Equal limits mean the window cannot be resized, which is why the check that 保存 lies inside
    // it is enough for good.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.findChild<QLabel*>(u"st_1"_s)->text(), u"命理详解： "_s);
    QCOMPARE(window.findChild<QPushButton*>(u"cb_1"_s)->text(), u"打 印"_s);
    QCOMPARE(window.findChild<QPushButton*>(u"cb_2"_s)->text(), u"关  闭"_s);
    // This button exists but stays hidden, and so it must not turn up in the tab order checked at
    // the end.
    QVERIFY(!window.findChild<QPushButton*>(u"cb_3"_s)->isVisible());

    // 保存 sits right of 关闭 as 关闭 sits right of 打印, alike in size and face.
    QPushButton* close = button(window, u"cb_2"_s);
    QPushButton* save = button(window, u"cb_4"_s);
    QCOMPARE(save->text(), u"保 存"_s);
    // In table units 关闭 starts at 1371 and 保存 at 1992, a step of 621; with a width of 306 that
    // leaves a gap of 315 between them.
    QCOMPARE(close->geometry(), ui_test::table_rect(&window, 1371, 1228, 306, 108));
    QCOMPARE(save->geometry(), ui_test::table_rect(&window, 1992, 1228, 306, 108));
    QCOMPARE(save->font(), close->font());
    QVERIFY(window.rect().contains(save->geometry()));
    QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));

    // Four Tabs from the report, which has the focus at the start, pass the three visible buttons
    // and come back to mle_1, so the ring is closed.
    QCOMPARE(ui_test::tab_walk(u"TTTT"_s),
             (QStringList{u"cb_1"_s, u"cb_2"_s, u"cb_4"_s, u"mle_1"_s}));
}

void TestAnalysisWindow::print_confirmation_data() {
    QTest::addColumn<ui_test::Answer>("answer");
    QTest::addColumn<bool>("prints");
    // Of the five ways to answer, only pressing OK prints. Enter counts as Cancel because Cancel
    // is the default button.
    QTest::newRow("OK") << ui_test::Answer::Ok << true;
    QTest::newRow("Cancel") << ui_test::Answer::Cancel << false;
    QTest::newRow("Enter picks Cancel") << ui_test::Answer::Enter << false;
    QTest::newRow("Escape") << ui_test::Answer::Escape << false;
    QTest::newRow("close box") << ui_test::Answer::CloseBox << false;
}

void TestAnalysisWindow::print_confirmation() {
    QFETCH(ui_test::Answer, answer);
    QFETCH(bool, prints);
    varnel::ui::AppState state = known_state();
    // Raises real message boxes, where RecordingPrompter only notes what was asked.
    varnel::ui::MessageBoxPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    window.show();
    // The result is shared with the code that answers the box, and is filled in during the click
    // below.
    auto seen = ui_test::answer_next_box(answer);
    QTest::mouseClick(window.findChild<QPushButton*>(u"cb_1"_s), Qt::LeftButton);
    // Checked first, because the other fields mean nothing if no box came up.
    QVERIFY(seen->shown);
    QCOMPARE(seen->title, u"提示"_s);
    QCOMPARE(seen->text, u"请准备好打印机，按‘确定’开始打印！"_s);
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QCOMPARE(seen->default_button, QMessageBox::Cancel);
    QCOMPARE(seen->buttons.size(), 2);
    QVERIFY(seen->buttons.contains(QMessageBox::Ok));
    QVERIFY(seen->buttons.contains(QMessageBox::Cancel));
    QCOMPARE(printer.jobs.size(), prints ? 1 : 0);
    if (prints) {
        QCOMPARE(printer.jobs[0].way, RecordingPrinter::Way::Default);
        QCOMPARE(varnel::analysis::screen_text(printer.jobs[0].reading.report),
                 worked_chart::screen_text());
    }
    // Printing or declining leaves the window open.
    QVERIFY(window.isVisible());
}

void TestAnalysisWindow::every_print_path_data() {
    QTest::addColumn<Path>("path");
    QTest::addColumn<RecordingPrinter::Way>("way");
    QTest::addColumn<PrintOutcome>("outcome");
    // Lists the messages expected after the job; an empty list means silence.
    QTest::addColumn<QStringList>("told");
    using Way = RecordingPrinter::Way;
    QTest::newRow("button, handed over")
        << Path::Button << Way::Default << PrintOutcome::HandedOver << QStringList();
    // The button has no row for Declined, since there is no dialog on that path to close. For the
    // preview the four outcomes are spread over its three paths: the key takes the two failures,
    // the window menu Declined and the report menu HandedOver.
    QTest::newRow("button, no printer")
        << Path::Button << Way::Default << PrintOutcome::NoPrinter << QStringList{kNoPrinter};
    QTest::newRow("button, failed")
        << Path::Button << Way::Default << PrintOutcome::Failed << QStringList{kPrintFailed};
    QTest::newRow("Ctrl+P, handed over")
        << Path::CtrlP << Way::Dialog << PrintOutcome::HandedOver << QStringList();
    QTest::newRow("Ctrl+P, dialog closed")
        << Path::CtrlP << Way::Dialog << PrintOutcome::Declined << QStringList();
    QTest::newRow("Ctrl+P, no printer")
        << Path::CtrlP << Way::Dialog << PrintOutcome::NoPrinter << QStringList{kNoPrinter};
    QTest::newRow("Ctrl+P, failed")
        << Path::CtrlP << Way::Dialog << PrintOutcome::Failed << QStringList{kPrintFailed};
    QTest::newRow("Ctrl+Shift+P, no printer")
        << Path::CtrlShiftP << Way::Preview << PrintOutcome::NoPrinter << QStringList{kNoPrinter};
    QTest::newRow("Ctrl+Shift+P, failed")
        << Path::CtrlShiftP << Way::Preview << PrintOutcome::Failed << QStringList{kPrintFailed};
    QTest::newRow("window menu, preview closed")
        << Path::WindowMenu << Way::Preview << PrintOutcome::Declined << QStringList();
    QTest::newRow("report menu, handed over")
        << Path::ReportMenu << Way::Preview << PrintOutcome::HandedOver << QStringList();
}

// Each way to print sends the paper document of the reading on screen, and says what came of
// it only when something went wrong.
void TestAnalysisWindow::every_print_path() {
    QFETCH(Path, path);
    QFETCH(RecordingPrinter::Way, way);
    QFETCH(PrintOutcome, outcome);
    QFETCH(QStringList, told);
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    RecordingPrinter printer;
    // Scripts what the recorder reports back, so failures are tested without any real printer.
    printer.outcome = outcome;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    ask_to_print(window, path);
    // Waits for the job, as a shortcut or a menu item may act only after the event loop has
    // turned.
    QTRY_COMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs[0].way, way);
    const varnel::document::Reading& reading = printer.jobs[0].reading;
    QCOMPARE(reading.birth, u"农历1986年4月24日 午时"_s);
    // Compared with the window's own text, so that screen and paper cannot drift apart; the next
    // check pins the same report to the worked file.
    QCOMPARE(varnel::analysis::screen_text(reading.report), report_of(window)->toPlainText());
    QCOMPARE(varnel::document::text_file_bytes(reading.report), worked_chart::file_bytes());
    QCOMPARE(prompter.informed, told);
    // Only the button asks first; for the other paths no confirmation may be recorded.
    QCOMPARE(prompter.confirmed.size(), path == Path::Button ? 1 : 0);
}

void TestAnalysisWindow::print_failures_in_real_boxes_data() {
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::addColumn<QString>("text");
    QTest::newRow("no printer") << PrintOutcome::NoPrinter << kNoPrinter;
    QTest::newRow("failed") << PrintOutcome::Failed << kPrintFailed;
}

// The real boxes: after the confirmation, one box with one button and title 提示.
void TestAnalysisWindow::print_failures_in_real_boxes() {
    QFETCH(PrintOutcome, outcome);
    QFETCH(QString, text);
    varnel::ui::AppState state = known_state();
    varnel::ui::MessageBoxPrompter prompter;
    RecordingPrinter printer;
    printer.outcome = outcome;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    // Answers every message box while it is in scope. One click raises two here, the confirmation
    // and then the failure, so an answer for just the next box would not do.
    const ui_test::BoxAnswerer answerer;
    QTest::mouseClick(button(window, u"cb_1"_s), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[0].text, u"请准备好打印机，按‘确定’开始打印！"_s);
    // The order is part of the check: the confirmation is seen[0] and the failure seen[1].
    const ui_test::SeenBox& told = answerer.seen[1];
    QCOMPARE(told.title, u"提示"_s);
    QCOMPARE(told.text, text);
    QCOMPARE(told.buttons.size(), 1);
    QVERIFY(window.isVisible());
}

// Between them the rows cover both ways to start a save, both kinds of file, and a typed name
// without a suffix.
void TestAnalysisWindow::saves_through_the_dialog_data() {
    QTest::addColumn<bool>("by_key");
    QTest::addColumn<bool>("text_file");
    QTest::addColumn<QString>("typed");  // empty: keep the name offered
    QTest::newRow("button, PDF") << false << false << QString();
    QTest::newRow("Ctrl+S, text") << true << true << QString();
    QTest::newRow("Ctrl+S, a name of one's own") << true << false << u"我的八字"_s;
}

// The dialog opens in the documents folder with the two kinds and a name from the birth data;
// the file lands whole, and nothing is said.
void TestAnalysisWindow::saves_through_the_dialog() {
    QFETCH(bool, by_key);
    QFETCH(bool, text_file);
    QFETCH(QString, typed);
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));

    // The dialog's state is copied here and checked after it closes. A QVERIFY failing inside the
    // callback would only leave the callback, with the dialog still open.
    struct Seen {
        QString title, folder, offered, offered_after_switch;
        QStringList filters;
        bool done = false;
    };
    auto seen = std::make_shared<Seen>();
    when_up<QFileDialog>([=](QFileDialog* dialog) {
        *seen = {dialog->windowTitle(),
                 dialog->directory().absolutePath(),
                 QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                 {},
                 dialog->nameFilters()};
        if (text_file) {
            auto* kinds = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s);
            // Choosing the other kind must also change the suffix of the offered name, from .pdf
            // to .txt.
            ui_test::pick(kinds, u"文本文件 (*.txt)"_s);
            seen->offered_after_switch = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        }
        if (!typed.isEmpty()) {
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            // The offered name is cleared first, or the typed one would be mixed with it.
            name->clear();
            ui_test::type_text(name, typed);
        }
        seen->done = true;
        press_ok(dialog);
    });
    if (by_key)
        press(window, Qt::Key_S, Qt::ControlModifier);
    else
        QTest::mouseClick(button(window, u"cb_4"_s), Qt::LeftButton);
    // The shortcut clicks the button a moment later, as a click shows.
    QTRY_VERIFY(seen->done);

    QCOMPARE(seen->title, u"保存命理详解"_s);
    QCOMPARE(seen->folder, documents_);
    QCOMPARE(seen->offered, u"八字_1986年4月24日午时.pdf"_s);
    QCOMPARE(seen->filters, (QStringList{u"PDF 文件 (*.pdf)"_s, u"文本文件 (*.txt)"_s}));
    QVERIFY(prompter.informed.isEmpty());

    // Built apart from the window, so the saved file is compared with something the window had no
    // part in.
    const varnel::document::Reading reading = document_test::known_reading();
    if (text_file) {
        QCOMPARE(seen->offered_after_switch, u"八字_1986年4月24日午时.txt"_s);
        const QString path = QDir(documents_).filePath(u"八字_1986年4月24日午时.txt"_s);
        QCOMPARE(read_file(path),
                 QString::fromUtf8(varnel::document::text_file_bytes(reading.report)));
        // Removed at once, because a later row that offers the same name would otherwise meet the
        // question about replacing it.
        QVERIFY(QFile::remove(path));
    } else {
        // The suffix is added when the name typed has none.
        const QString name = typed.isEmpty() ? u"八字_1986年4月24日午时.pdf"_s : typed + u".pdf"_s;
        const QString path = QDir(documents_).filePath(name);
        // The text is read back out of the PDF and compared, not the bytes of the file.
        QCOMPARE(document_test::paper_text(path).body, document_test::expected_paper_text(reading));
        QVERIFY(QFile::remove(path));
    }
    // With the saved file removed nothing may remain, which also catches a leftover temporary
    // file.
    QCOMPARE(QDir(documents_).entryList(QDir::Files), QStringList());
}

// The dialog asks before it replaces a file: No keeps the old file and the dialog open, Yes
// replaces it.
void TestAnalysisWindow::asks_before_replacing() {
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    const QString path = QDir(documents_).filePath(u"八字_1986年4月24日午时.pdf"_s);
    {
        // The block closes the file, so "old" is on disk before the dialog looks for it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    auto questions = std::make_shared<QStringList>();
    when_up<QFileDialog>([questions, path](QFileDialog* dialog) {
        // Makes a handler for one question: given a button, it returns a function that notes the
        // text of the box and presses that button.
        const auto answer = [questions](QMessageBox::StandardButton press) {
            return [questions, press](QMessageBox* box) {
                *questions << box->text();
                QTest::mouseClick(box->button(press), Qt::LeftButton);
            };
        };
        // Must be armed before press_ok, because the click on Save does not return until the
        // question is answered.
        when_up<QMessageBox>(answer(QMessageBox::No));
        press_ok(dialog);
        // Still open with the old file in place, or the test fails below.
        if (!dialog->isVisible() || read_file(path) != u"old"_s) return dialog->reject();
        // Each wait serves one box, so the second question needs its own. If the checks above had
        // failed, the dialog would have been rejected with only one question noted.
        when_up<QMessageBox>(answer(QMessageBox::Yes));
        press_ok(dialog);
    });
    QTest::mouseClick(button(window, u"cb_4"_s), Qt::LeftButton);
    // One question answered No and one answered Yes; a smaller number means the dialog closed or
    // lost the old file after the No.
    QCOMPARE(questions->size(), 2);
    QVERIFY(questions->first().contains(u"八字_1986年4月24日午时.pdf"_s));
    // A PDF starts with these characters, so the old contents are really gone.
    QVERIFY(read_file(path).startsWith(u"%PDF-"_s));
    QVERIFY(prompter.informed.isEmpty());
    QVERIFY(QFile::remove(path));
}

// A place nobody can write to: the real box says so, and nothing is left there.
void TestAnalysisWindow::failed_save_says_why() {
    varnel::ui::AppState state = known_state();
    varnel::ui::MessageBoxPrompter prompter;
    RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    QTemporaryDir dir;
    {
        // An ordinary file stands where the path below needs a folder. Creating something under it
        // fails for every user, even one whom folder permissions would not stop.
        QFile plain(dir.filePath(u"plain"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    const QString path = dir.filePath(u"plain/八字.pdf"_s);
    when_up<QFileDialog>([path](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        name->setText(path);
        press_ok(dialog);
    });
    // Handles message boxes only, while the callback armed above deals with the file dialog.
    const ui_test::BoxAnswerer answerer;
    press(window, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].title, u"提示"_s);
    // The message must name the full path; on failure the whole text is printed, since the test
    // reads only its beginning.
    QVERIFY2(answerer.seen[0].text.startsWith(u"保存失败：无法在该位置创建文件 "_s + path),
             qPrintable(answerer.seen[0].text));
    QCOMPARE(answerer.seen[0].buttons.size(), 1);
    QVERIFY(!QFile::exists(path));
    // Only the file made by the test is there, so the failed save left no partial or temporary
    // file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{u"plain"_s});
}

// The save dialog opens in the folder last saved to in this run; a folder that is gone since
// gives way to the documents folder.
void TestAnalysisWindow::next_save_opens_where_the_last_went() {
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    // Saves to `path` (or cancels, for an empty one) and gives the folder the dialog opened in.
    const auto save_to = [&window](const QString& path) {
        auto opened = std::make_shared<QString>();
        when_up<QFileDialog>([opened, path](QFileDialog* dialog) {
            *opened = dialog->directory().absolutePath();
            if (path.isEmpty()) return dialog->reject();
            // A full path in the name field saves to that folder without browsing to it first.
            dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
            press_ok(dialog);
        });
        QTest::mouseClick(button(window, u"cb_4"_s), Qt::LeftButton);
        return *opened;
    };
    const QString cases = home_.filePath(u"命例"_s);
    QVERIFY(QDir().mkpath(cases));
    const QString saved = QDir(cases).filePath(u"张三.pdf"_s);
    // The result is still the documents folder although the file goes to 命例: a save affects where
    // the next dialog opens, not its own.
    QCOMPARE(save_to(saved), documents_);
    QVERIFY(QFile::exists(saved));
    QCOMPARE(save_to({}), cases);
    QCOMPARE(save_to({}), cases);  // cancelling moves nothing

    // The remembered folder now no longer exists, so the next dialog has to fall back.
    QVERIFY(QDir(cases).removeRecursively());
    QCOMPARE(save_to(QDir(documents_).filePath(u"李四.pdf"_s)), documents_);
    QCOMPARE(save_to({}), documents_);
    QVERIFY(QFile::remove(QDir(documents_).filePath(u"李四.pdf"_s)));
    QVERIFY(prompter.informed.isEmpty());
}

// The 打印 button with the real default printer: a private print server with a cups-pdf
// queue. The server got the paper document, and the queue made pages of it.
void TestAnalysisWindow::prints_through_the_print_server() {
    // A machine where the server cannot run skips the test instead of failing it.
    if (!server_->problem().isEmpty()) QSKIP(qPrintable(server_->problem()));
    // Called by each test that prints through the server, so none depends on the state in which an
    // earlier one left the queue.
    QVERIFY(server_->add_queue());
    const int before = server_->finished_jobs().size();
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    // The recording prompter raises no box, so the click goes straight through to the real
    // printer.
    QTest::mouseClick(button(window, u"cb_1"_s), Qt::LeftButton);
    QCOMPARE(prompter.confirmed.size(), 1);
    QVERIFY(prompter.informed.isEmpty());
    const auto jobs = server_->finished_jobs();
    QVERIFY2(jobs.size() == before + 1, qPrintable(server_->log()));
    const auto handed_over = document_test::paper_text(jobs.last().handed_over);
    QCOMPARE(handed_over.body, document_test::expected_paper_text(document_test::known_reading()));
    // The footers must be exactly the page numbers for the pages of the document handed over, and
    // the queue must then have printed as many pages as there are footers.
    QCOMPARE(handed_over.footers,
             document_test::page_numbers(document_test::pdf_pages(jobs.last().handed_over)));
    QCOMPARE(document_test::pdf_pages(jobs.last().printed), handed_over.footers.size());
}

// Ctrl+P: the print dialog, on the default printer; closing it prints nothing.
void TestAnalysisWindow::print_dialog_chooses_the_printer() {
    if (!server_->problem().isEmpty()) QSKIP(qPrintable(server_->problem()));
    QVERIFY(server_->add_queue());
    const int before = server_->finished_jobs().size();
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));

    auto offered = std::make_shared<QString>();
    when_up<QPrintDialog>([offered](QPrintDialog* dialog) {
        *offered = dialog->printer()->printerName();
        dialog->reject();
    });
    press(window, Qt::Key_P, Qt::ControlModifier);
    // The dialog has to start on the server's queue, which is the default printer here.
    QCOMPARE(*offered, server_->queue());
    QCOMPARE(server_->finished_jobs().size(), before);

    when_up<QPrintDialog>([](QPrintDialog* dialog) { press_ok(dialog); });
    press(window, Qt::Key_P, Qt::ControlModifier);
    const auto jobs = server_->finished_jobs();
    // Exactly one job more than at the start, so the rejected dialog above sent nothing either.
    QVERIFY2(jobs.size() == before + 1, qPrintable(server_->log()));
    QCOMPARE(document_test::paper_text(jobs.last().handed_over).body,
             document_test::expected_paper_text(document_test::known_reading()));
    QVERIFY(prompter.informed.isEmpty());
}

// Ctrl+Shift+P: the preview shows the pages; printing from it goes through the print dialog.
void TestAnalysisWindow::preview_then_print() {
    if (!server_->problem().isEmpty()) QSKIP(qPrintable(server_->problem()));
    QVERIFY(server_->add_queue());
    const int before = server_->finished_jobs().size();
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));

    // The first pass only looks and closes, which must leave the number of jobs unchanged.
    when_up<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) { preview->reject(); });
    press(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(server_->finished_jobs().size(), before);

    auto pages = std::make_shared<int>(0);
    when_up<QPrintPreviewDialog>([pages](QPrintPreviewDialog* preview) {
        *pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        for (QAction* action : preview->findChildren<QAction*>()) {
            // The action is found by its text, run through Qt's own translation so that it matches
            // in whatever language the dialog appears.
            if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                // Armed before the trigger, which opens the print dialog and waits for it. Once
                // that is accepted the preview closes by itself, so nothing rejects it on this
                // path.
                when_up<QPrintDialog>([](QPrintDialog* dialog) { press_ok(dialog); });
                action->trigger();
                return;
            }
        }
        // Reached only when no such action exists: the preview closes, and the count of jobs below
        // fails.
        preview->reject();
    });
    press(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    const auto jobs = server_->finished_jobs();
    QVERIFY2(jobs.size() == before + 1, qPrintable(server_->log()));
    const auto handed_over = document_test::paper_text(jobs.last().handed_over);
    QCOMPARE(handed_over.body, document_test::expected_paper_text(document_test::known_reading()));
    // As many pages on paper as the preview showed.
    QCOMPARE(handed_over.footers.size(), *pages);
    QVERIFY(prompter.informed.isEmpty());
}

// Ctrl+Shift+P with no printer at all: the pages are previewed on the PDF file's A4 paper.
void TestAnalysisWindow::preview_without_a_printer() {
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    // The printer is made by a function that returns null, which stands for having none. The test
    // therefore needs no print server and is never skipped.
    varnel::ui::DocumentPrinter printer([] { return std::unique_ptr<QPrinter>(); });
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    // The defaults for `up`, `format` and `pages` differ from what is expected, so a preview that
    // never appears cannot pass.
    struct Seen {
        bool up = false;
        QPrinter::OutputFormat format = QPrinter::NativeFormat;
        QPageSize paper;
        int pages = 0;
    };
    auto seen = std::make_shared<Seen>();
    when_up<QPrintPreviewDialog>([seen](QPrintPreviewDialog* preview) {
        seen->up = true;
        seen->format = preview->printer()->outputFormat();
        seen->paper = preview->printer()->pageLayout().pageSize();
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        // The preview lays out its pages some time after it appears, so the count may still be 0
        // at first. A timeout only warns here, and the comparison of pages below then fails.
        if (!QTest::qWaitFor([pages] { return pages->pageCount() > 0; })) qWarning("no pages");
        seen->pages = pages->pageCount();
        preview->reject();
    });
    press(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(seen->up);
    QCOMPARE(seen->format, QPrinter::PdfFormat);
    QCOMPARE(seen->paper.id(), QPageSize::A4);
    // As many pages as the reading's PDF file has.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"八字.pdf"_s);
    // An empty string means the file was written; anything else is the error, which the comparison
    // would show.
    QCOMPARE(varnel::document::write_file(document_test::known_reading(), pdf,
                                          varnel::document::FileKind::Pdf),
             QString());
    QCOMPARE(seen->pages, document_test::pdf_pages(pdf));
    QCOMPARE(prompter.informed, QStringList());
}

void TestAnalysisWindow::print_server_says_no_data() {
    QTest::addColumn<bool>("no_queue");  // else the queue turns jobs away
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("text");
    QTest::newRow("no printer, button") << true << Path::Button << kNoPrinter;
    QTest::newRow("no printer, Ctrl+P") << true << Path::CtrlP << kNoPrinter;
    QTest::newRow("job refused, button") << false << Path::Button << kPrintFailed;
}

// The real printer path when the print server has no printer, or turns the job away.
void TestAnalysisWindow::print_server_says_no() {
    QFETCH(bool, no_queue);
    QFETCH(Path, path);
    QFETCH(QString, text);
    if (!server_->problem().isEmpty()) QSKIP(qPrintable(server_->problem()));
    QVERIFY(server_->add_queue());
    // One kind of row takes the queue away, the other keeps it but has it turn jobs down. Both
    // need it to exist first, hence the add_queue() just before.
    QVERIFY(no_queue ? server_->remove_queue() : server_->refuse_jobs());
    // Confirms that Qt already sees the change: the list is empty when the queue was removed,
    // while a queue that refuses jobs is still listed.
    QCOMPARE(QPrinterInfo::availablePrinters().isEmpty(), no_queue);
    const int before = server_->finished_jobs().size();
    varnel::ui::AppState state = known_state();
    ui_test::RecordingPrompter prompter;
    varnel::ui::DocumentPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));
    ask_to_print(window, path);
    QCOMPARE(prompter.informed, QStringList{text});
    QCOMPARE(QApplication::activeModalWidget(), nullptr);  // no dialog was left open
    QCOMPARE(server_->finished_jobs().size(), before);
    // Puts a working queue back for later tests. A failed check above leaves the function before
    // this line, which is why the printing tests also add the queue at their start.
    QVERIFY(server_->add_queue());
}

void TestAnalysisWindow::close_button_and_close_box() {
    varnel::ui::AppState state = chart_state();
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    {
        varnel::ui::AnalysisWindow window(state, prompter, printer);
        // A delay of 0 fires only once an event loop runs, here the one in exec(), so the click
        // reaches a window that is already open. Naming the window as context drops the call if
        // the window is destroyed first.
        QTimer::singleShot(0, &window, [&window] {
            QTest::mouseClick(window.findChild<QPushButton*>(u"cb_2"_s), Qt::LeftButton);
        });
        window.exec();  // returns only once the window closed
        QVERIFY(!window.isVisible());
    }
    {
        varnel::ui::AnalysisWindow window(state, prompter, printer);
        // close() takes the same route as the close box in the title bar, without the button.
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        window.exec();
        QVERIFY(!window.isVisible());
    }
    // Neither way of closing may print anything.
    QVERIFY(printer.jobs.isEmpty());
}

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is defined in a
// .cpp file, so its generated .moc has to be included at the end, after the class.
QTEST_MAIN(TestAnalysisWindow)
#include "tst_analysis_window.moc"
