/*
 * Exercises the main window as a person and a screen reader meet it: its opening state, texts and
 * looks, Tab order, clock, and the path from the four lists through cb_2 to the result. A
 * successful calculation writes the field sle_4, sets ist1 to 1 and fills the record in AppState,
 * which the tests compare with the report and the dialogs opened afterwards. Modal windows block
 * the press that opens them, so the code that reads and closes them is queued on a zero timer
 * beforehand. Messages go to a recording prompter, except in one test that answers the real box.
 */
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "tests/support/worked_chart.h"
#include "tests/ui/window_test_support.h"
#include "ui/analysis_window.h"
#include "ui/app_state.h"
#include "ui/clock.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;
using ui_test::pick;

// Each test builds its own window and state, so none depends on what another one left behind or on
// the order in which they run.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void opens_with_nothing_picked();
    void texts_data();
    void texts();
    void looks_data();
    void looks();
    void frame_and_keyboard_order();
    void clock_starts_after_a_second();
    void zi_note_under_the_lists();
    void validation_messages_data();
    void validation_messages();
    void calculation_fills_the_result();
    void failed_check_keeps_the_last_result();
    void details_before_calculating();
    void details_show_the_last_calculation();
    void result_field_only_shows_the_calculation();
    void picked_lists_keep_their_names();
    void buttons_take_the_lists_as_they_are_data();
    void buttons_take_the_lists_as_they_are();
    void saved_case_is_told_in_the_status_bar();
    void exit_closes();
    void typing_digits_finds_the_year_data();
    void typing_digits_finds_the_year();
    void ends_of_the_year_list_data();
    void ends_of_the_year_list();
};

namespace {
// The window is declared last because its initializer uses the members above it, and it is
// destroyed first, while they still exist.
struct Fixture {
    test_support::PasswordFolder folder;
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::MainWindow window{state, prompter, printer, folder.file()};

    Fixture() { window.show(); }
    template <typename T>
    T* get(const QString& name) {
        // Gives null when no child has both this object name and this type, so a wrong T fails
        // just like a wrong name.
        return window.findChild<T*>(name);
    }
    QComboBox* list(const QString& name) { return get<QComboBox>(name); }
    QString result() { return get<QLineEdit>(u"sle_4"_s)->text(); }
    void press(const QString& button) {
        QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton);
    }
    // The lists in the order a person fills them: year, month, day, period.
    bool pick_all(const QStringList& items) {
        // Fewer than four items fill only the first lists, and an empty list of items picks
        // nothing and returns true. More than four would index past the end of this list.
        const QStringList lists{u"ddlb_2"_s, u"ddlb_3"_s, u"ddlb_4"_s, u"ddlb_1"_s};
        // Stops at the first item that cannot be picked, leaving the later lists as they were.
        for (qsizetype i = 0; i < items.size(); ++i)
            if (!pick(list(lists[i]), items[i])) return false;
        return true;
    }
};

// Runs `look` on the analysis window as soon as it is up, then closes it.
std::shared_ptr<QString> read_next_report() {
    // Returned before it is filled: the timer's lambda holds a second reference, so the string
    // lives on until both the caller and the timer are done with it.
    auto report = std::make_shared<QString>();
    // Fires once an event loop runs, which is the modal loop that the caller's next press starts.
    // It therefore has to be called before that press.
    QTimer::singleShot(0, [report] {
        // Null if no modal window is up or it is of another type. The report then stays empty, and
        // the caller's comparison fails.
        auto* window = qobject_cast<varnel::ui::AnalysisWindow*>(QApplication::activeModalWidget());
        if (!window) return;
        *report = window->findChild<QPlainTextEdit*>(u"mle_1"_s)->toPlainText();
        // Ends the modal loop, without which the press in the test would not return.
        window->close();
    });
    return report;
}

// In the order pick_all fills the lists: year, month, day, period.
const QStringList kChart1920{u"1920"_s, u"1"_s, u"01"_s, u"子(23:00--0:59)"_s};
}  // namespace

void TestMainWindow::opens_with_nothing_picked() {
    Fixture f;
    struct Expected {
        QString list;
        int count;
        QString first, last;
    };
    // Both ends of the year list count, so it has 2100 - 1900 + 1 = 201 entries.
    const QList<Expected> lists{{u"ddlb_2"_s, 201, u"1900"_s, u"2100"_s},
                                {u"ddlb_3"_s, 12, u"1"_s, u"12"_s},
                                {u"ddlb_4"_s, 30, u"01"_s, u"30"_s},
                                {u"ddlb_1"_s, 12, u"丑(1:00--2:59)"_s, u"子(23:00--0:59)"_s}};
    for (const Expected& e : lists) {
        QComboBox* list = f.list(e.list);
        QVERIFY2(list, qPrintable(e.list));
        // A combo box makes its first item current when it is filled, so starting with nothing
        // picked has to be brought about by the window and is worth checking.
        QCOMPARE(list->currentIndex(), -1);
        QVERIFY(list->currentText().isEmpty());
        QVERIFY(!list->isEditable());
        QCOMPARE(list->count(), e.count);
        QCOMPARE(list->itemText(0), e.first);
        QCOMPARE(list->itemText(e.count - 1), e.last);
    }
    // In order, not sorted: the ninth month follows the eighth, and 10 comes after 9.
    QCOMPARE(f.list(u"ddlb_3"_s)->itemText(9), u"10"_s);
    // The index is the distance from 1900: 1900 + 70 = 1970.
    QCOMPARE(f.list(u"ddlb_2"_s)->itemText(70), u"1970"_s);
    // The periods start with 丑 at index 0, which puts 午 at 5 and 子, the one that crosses midnight,
    // at the end.
    QCOMPARE(f.list(u"ddlb_1"_s)->itemText(5), u"午(11:00--12:59)"_s);
    QVERIFY(f.result().isEmpty());
    QVERIFY(f.get<QLabel>(u"st_11"_s)->text().isEmpty());
    QCOMPARE(f.window.ist1(), u"0"_s);
    QCOMPARE(f.window.objectName(), u"mian"_s);
    QCOMPARE(f.window.windowTitle(), u"Marenthe"_s);
}

void TestMainWindow::texts_data() {
    // Lengths and end characters, typed here apart from the window's own copy.
    QTest::addColumn<QString>("name");
    // Counted in UTF-16 units, of which each of these Chinese characters takes one. Spaces count
    // too.
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("st_1") << u"st_1"_s << 9 << u"请"_s << u"："_s;
    QTest::newRow("st_2") << u"st_2"_s << 1 << u"年"_s << u"年"_s;
    QTest::newRow("st_3") << u"st_3"_s << 1 << u"月"_s << u"月"_s;
    QTest::newRow("st_4") << u"st_4"_s << 1 << u"日"_s << u"日"_s;
    QTest::newRow("st_7") << u"st_7"_s << 74 << u"（"_s << u"。"_s;
    QTest::newRow("st_5") << u"st_5"_s << 8 << u"请"_s << u"："_s;
    QTest::newRow("st_8") << u"st_8"_s << 17 << u"（"_s << u"）"_s;
    QTest::newRow("st_6") << u"st_6"_s << 18 << u"年"_s << u"肖"_s;
    QTest::newRow("st_10") << u"st_10"_s << 20 << u"（"_s << u"）"_s;
    QTest::newRow("cb_2") << u"cb_2"_s << 6 << u"测"_s << u"算"_s;
    QTest::newRow("cb_4") << u"cb_4"_s << 6 << u"详"_s << u"解"_s;
    // The text begins and ends with a space, both part of the 14, so trimming it would fail this
    // row.
    QTest::newRow("cb_7") << u"cb_7"_s << 14 << u" "_s << u" "_s;
    QTest::newRow("cb_1") << u"cb_1"_s << 6 << u"说"_s << u"明"_s;
    QTest::newRow("cb_3") << u"cb_3"_s << 6 << u"关"_s << u"于"_s;
    QTest::newRow("cb_5") << u"cb_5"_s << 6 << u"退"_s << u"出"_s;
}

void TestMainWindow::texts() {
    QFETCH(QString, name);
    QFETCH(int, length);
    QFETCH(QString, first);
    QFETCH(QString, last);
    Fixture f;
    QWidget* control = f.get<QWidget>(name);
    QVERIFY(control);
    // Read as a Qt property, so that labels and buttons go through the same code without a cast
    // for each.
    const QString text = control->property("text").toString();
    QCOMPARE(text.size(), length);
    QCOMPARE(text.first(1), first);
    QCOMPARE(text.last(1), last);
}

void TestMainWindow::looks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("text");        // invalid: the system's
    QTest::addColumn<QColor>("background");  // invalid: the system's
    // A QColor built without arguments is invalid, which is how a row says that no colour of its
    // own is expected.
    const QColor yellow(255, 255, 0), teal(0, 128, 128), none;
    QTest::newRow("banner") << u"st_9"_s << 24 << false << false << yellow << teal;
    QTest::newRow("clock") << u"st_11"_s << 12 << true << false << none << none;
    QTest::newRow("year list") << u"ddlb_2"_s << 12 << true << false << none << none;
    QTest::newRow("period list") << u"ddlb_1"_s << 12 << true << false << none << none;
    QTest::newRow("note") << u"st_7"_s << 10 << false << true << none << none;
    QTest::newRow("caption") << u"st_6"_s << 24 << false << false << yellow << teal;
    QTest::newRow("result") << u"sle_4"_s << 24 << false << false << QColor(0, 0, 128)
                            << QColor(166, 202, 240);
    QTest::newRow("button") << u"cb_2"_s << 12 << false << false << none << none;
}

void TestMainWindow::looks() {
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    Fixture f;
    QWidget* control = f.get<QWidget>(name);
    // The expected size comes from the test helper, given the control as well as the points in the
    // row, and is not the bare number.
    QCOMPARE(control->font().pointSizeF(), ui_test::table_points(control, points));
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->font().underline(), underline);
    QCOMPARE(control->font().families().first(), u"Arial"_s);
    // Arial comes first, and a family with Chinese glyphs has to be named as well for the texts it
    // cannot draw.
    QVERIFY(control->font().families().contains(u"Noto Sans CJK SC"_s));
    // The rows give either both colours or neither, so a valid text colour means the background
    // can be checked too.
    if (text.isValid()) {
        // The foreground role of a label is WindowText, of a field Text.
        const QPalette::ColorRole fore =
            qobject_cast<QLineEdit*>(control) ? QPalette::Text : QPalette::WindowText;
        const QPalette::ColorRole back =
            qobject_cast<QLineEdit*>(control) ? QPalette::Base : QPalette::Window;
        // Qt paints a disabled control from the Disabled group, which has colours of its own. One
        // set for the Active group alone would not show there.
        QCOMPARE(control->palette().color(QPalette::Disabled, fore), text);
        QCOMPARE(control->palette().color(QPalette::Active, fore), text);
        QCOMPARE(control->palette().color(QPalette::Disabled, back), background);
    }
}

void TestMainWindow::frame_and_keyboard_order() {
    Fixture f;
    const Qt::WindowFlags flags = f.window.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // A window of fixed size has equal minimum and maximum sizes.
    QVERIFY(f.window.minimumSize() != f.window.maximumSize());  // the border resizes
    QVERIFY(!f.get<QLabel>(u"st_1"_s)->isEnabled());

    QVERIFY(ui_test::show_active(&f.window));
    // The year list has the focus from the start, which is also where the walk below sets out.
    QCOMPARE(QApplication::focusWidget(), f.list(u"ddlb_2"_s));
    // The leap box is left out while it is disabled; see tst_leap_box for its place.
    // The form as it reads: the birth, its result and what is done with it, then the column of
    // buttons from the top down.
    const QStringList order{u"ddlb_3"_s,    u"ddlb_4"_s,    u"ddlb_1"_s,   u"sle_4"_s,
                            u"cb_fancha"_s, u"cb_paipan"_s, u"cb_save"_s,  u"cb_2"_s,
                            u"cb_4"_s,      u"cb_7"_s,      u"cb_6"_s,     u"cb_1"_s,
                            u"cb_3"_s,      u"cb_5"_s,      u"cb_cases"_s, u"ddlb_2"_s};
    // Sixteen Tabs for sixteen names: the walk ends on ddlb_2, where it began, so the circle is
    // closed and no other control is in it.
    QCOMPARE(ui_test::tab_walk(QString(order.size(), u'T')), order);
}

void TestMainWindow::clock_starts_after_a_second() {
    Fixture f;
    auto* face = f.get<QLabel>(u"st_11"_s);
    auto* clock = f.window.findChild<varnel::ui::Clock*>();
    QVERIFY(clock);
    // Shown, it beats once a second and shows nothing before the first beat.
    ui_test::settle();
    QVERIFY(clock->running());
    // The interval is read off the clock and the beats below are made by hand, so the test need
    // not wait for a real second.
    QCOMPARE(clock->interval_ms(), 1000);
    QVERIFY(face->text().isEmpty());

    // Without a source of the test's own, a beat shows the computer's time.
    clock->tick();
    static const QRegularExpression format(
        u"^(\\d{4})年(\\d{2})月(\\d{2})日(\\d{2}):(\\d{2}):(\\d{2})$"_s);
    const auto match = format.match(face->text());
    QVERIFY2(match.hasMatch(), qPrintable(face->text()));
    const QDateTime shown(
        QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()),
        QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt()));
    // The time may move on between the beat and this line, so up to two seconds of difference
    // pass.
    QVERIFY(qAbs(shown.secsTo(QDateTime::currentDateTime())) <= 2);

    // Each beat shows the time of that beat, every field two digits wide.
    QDateTime now(QDate(2003, 2, 5), QTime(7, 8, 59));
    // The lambda refers to now itself and not to a copy, so moving now on below changes what the
    // next beat shows.
    clock->set_source([&now] { return now; });
    clock->tick();
    QCOMPARE(face->text(), u"2003年02月05日07:08:59"_s);
    now = now.addSecs(1);
    clock->tick();
    QCOMPARE(face->text(), u"2003年02月05日07:09:00"_s);
}

// 子 of a date begins at 23:00 the evening before: picked, a line under the lists says so, in
// full, above the result's caption, and a screen reader reads it; another period takes it away.
void TestMainWindow::zi_note_under_the_lists() {
    Fixture f;
    QVERIFY(ui_test::show_active(&f.window));
    auto* note = f.get<QLabel>(u"st_zi"_s);
    QVERIFY(note);
    QVERIFY(!note->isVisible());
    QVERIFY(pick(f.list(u"ddlb_1"_s), u"子(23:00--0:59)"_s));
    const QString said = u"子时从前一日23:00起；当晚23:00后出生的，请选次日"_s;
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), said);
    QCOMPARE(QAccessible::queryAccessibleInterface(note)->text(QAccessible::Name), said);
    // Checked while the note is up, since its line takes room from the other texts in the window.
    QCOMPARE(ui_test::texts_that_do_not_fit(&f.window), QStringList());
    QVERIFY(note->geometry().top() >= f.get<QLabel>(u"st_8"_s)->geometry().bottom());
    QVERIFY(note->geometry().bottom() < f.get<QLabel>(u"st_6"_s)->geometry().top());
    // Any other period would do here: the note belongs to 子 alone.
    QVERIFY(pick(f.list(u"ddlb_1"_s), u"午(11:00--12:59)"_s));
    QVERIFY(!note->isVisible());
}

void TestMainWindow::validation_messages_data() {
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QString>("message");
    // Each row fills one list more than the row before, and the message asks for the first list
    // still empty.
    QTest::newRow("nothing") << QStringList{} << u"请选择年份！"_s;
    QTest::newRow("year") << QStringList{u"1985"_s} << u"请选择月份！"_s;
    QTest::newRow("year, month") << QStringList{u"1985"_s, u"7"_s} << u"请选择日期！"_s;
    QTest::newRow("year, month, day")
        << QStringList{u"1985"_s, u"7"_s, u"13"_s} << u"请选择时间！"_s;
}

void TestMainWindow::validation_messages() {
    QFETCH(QStringList, picked);
    QFETCH(QString, message);
    Fixture f;
    QVERIFY(f.pick_all(picked));
    f.press(u"cb_2"_s);
    // With nothing picked all four lists are empty, yet one message is expected: the check stops
    // at the first gap.
    QCOMPARE(f.prompter.informed, QStringList{message});
    QVERIFY(f.result().isEmpty());
    QCOMPARE(f.window.ist1(), u"0"_s);
    // A failed check must not leave a record, since later steps take its presence as a finished
    // calculation.
    QVERIFY(!f.state.record);
}

void TestMainWindow::calculation_fills_the_result() {
    Fixture f;
    QVERIFY(f.pick_all(kChart1920));
    f.press(u"cb_2"_s);
    QVERIFY(f.prompter.informed.isEmpty());
    // The hour stem follows from the day stem: on a 戊 day the period 子 is 壬子.
    QCOMPARE(f.result(), u"庚申  戊寅  戊申  壬子  猴"_s);
    QCOMPARE(f.window.ist1(), u"1"_s);
    // The record holds the same pillars and animal as the field, but without the double spaces
    // between them.
    QCOMPARE(f.state.record->gst1(), u"庚申戊寅戊申壬子猴"_s);
    QCOMPARE(f.state.record->gy1(), u"1"_s);
    QCOMPARE(f.state.record->gr1(), u"01"_s);
    // Just the branch is kept, not the hours that follow it in the list's text.
    QCOMPARE(f.state.record->gs1(), u"子"_s);
}

void TestMainWindow::failed_check_keeps_the_last_result() {
    Fixture f;
    QVERIFY(f.pick_all(kChart1920));
    f.press(u"cb_2"_s);
    // A person cannot empty a pick-only list; this is the state a check would stop at.
    f.list(u"ddlb_1"_s)->setCurrentIndex(-1);
    // The year changes as well, so that a calculation carried out in part would show: 2019 is a 己亥
    // year, not 庚申.
    QVERIFY(pick(f.list(u"ddlb_2"_s), u"2019"_s));
    f.press(u"cb_2"_s);
    QCOMPARE(f.prompter.informed, QStringList{u"请选择时间！"_s});
    QCOMPARE(f.result(), u"庚申  戊寅  戊申  壬子  猴"_s);
    QCOMPARE(f.window.ist1(), u"1"_s);
    QCOMPARE(f.state.record->gst1(), u"庚申戊寅戊申壬子猴"_s);

    // Asked for before the button is pressed, since the press returns only after the report has
    // been closed.
    auto report = read_next_report();
    f.press(u"cb_4"_s);
    // The report must still be that of 1920, although the year list now says 2019.
    QVERIFY(report->contains(u"年柱：庚申"_s));
}

void TestMainWindow::details_before_calculating() {
    // The real box, once: its title, text, icon and single button.
    varnel::ui::AppState state;
    varnel::ui::MessageBoxPrompter prompter;
    ui_test::RecordingPrinter printer;
    const test_support::PasswordFolder folder;
    varnel::ui::MainWindow window(state, prompter, printer, folder.file());
    window.show();
    // Has to be in place before the click, as the box waits for its answer inside it.
    auto seen = ui_test::answer_next_box(ui_test::Answer::Enter);
    QTest::mouseClick(window.findChild<QPushButton*>(u"cb_4"_s), Qt::LeftButton);
    QVERIFY(seen->shown);
    QCOMPARE(seen->title, u"提示"_s);
    QCOMPARE(seen->text, u"请先进行测算！"_s);
    QCOMPARE(seen->buttons, QList{QMessageBox::Ok});
    // The refusal must come before an analysis window is made, not just before it is shown.
    QVERIFY(!window.findChild<varnel::ui::AnalysisWindow*>());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(state.gxj1.isEmpty());
}

void TestMainWindow::details_show_the_last_calculation() {
    Fixture f;
    QVERIFY(f.pick_all({u"1986"_s, u"4"_s, u"24"_s, u"午(11:00--12:59)"_s}));
    f.press(u"cb_2"_s);
    QCOMPARE(f.result(), u"丙寅  癸巳  丙子  甲午  虎"_s);
    // Changed lists without a new calculation: the report keeps to the calculated chart.
    QVERIFY(f.pick_all(kChart1920));
    // The lists now hold 1920, but cb_2 was not pressed again, so the record is still that of
    // 1986.
    auto report = read_next_report();
    f.press(u"cb_4"_s);
    // The whole text is compared, so a value taken from the changed lists would show up anywhere
    // in the report.
    QCOMPARE(*report, worked_chart::screen_text());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(f.window.isVisible());
}

// Only the calculation writes the result: typed over, it would disagree with 详解 and 排盘.
void TestMainWindow::result_field_only_shows_the_calculation() {
    Fixture f;
    QVERIFY(ui_test::show_active(&f.window));
    auto* field = f.get<QLineEdit>(u"sle_4"_s);
    QVERIFY(field->isReadOnly());
    field->setFocus(Qt::TabFocusReason);
    // Typed while the field is still empty, where a single accepted digit would show.
    QTest::keyClicks(field, u"888"_s);
    QVERIFY(f.result().isEmpty());
    QVERIFY(f.pick_all(kChart1920));
    f.press(u"cb_2"_s);
    QCOMPARE(f.result(), u"庚申  戊寅  戊申  壬子  猴"_s);
    field->setFocus(Qt::TabFocusReason);
    // End puts the cursor behind the last character, so that Backspace would delete 猴 if the field
    // accepted edits.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, u"8"_s);
    // Nor does an input method reach it.
    QVERIFY(!field->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(f.result(), u"庚申  戊寅  戊申  壬子  猴"_s);
}

// Once picked, each list is still named by what it asks for, and tells the item picked as its
// value: a screen reader says "年份 1986", not "1986".
void TestMainWindow::picked_lists_keep_their_names() {
    Fixture f;
    QVERIFY(f.pick_all({u"1986"_s, u"4"_s, u"24"_s, u"午(11:00--12:59)"_s}));
    const QList<std::tuple<QString, QString, QString>> lists{
        {u"ddlb_2"_s, u"年份"_s, u"1986"_s},
        {u"ddlb_3"_s, u"月份"_s, u"4"_s},
        {u"ddlb_4"_s, u"日期"_s, u"24"_s},
        {u"ddlb_1"_s, u"时辰"_s, u"午(11:00--12:59)"_s}};
    for (const auto& [name, said, value] : lists) {
        // Asks for the same interface a screen reader would get, so name and value are checked as
        // they are handed out and not as the window stored them.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.list(name));
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::ComboBox);
        QCOMPARE(list->text(QAccessible::Name), said);
        QCOMPARE(list->text(QAccessible::Value), value);
    }
}

void TestMainWindow::buttons_take_the_lists_as_they_are_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("排盘") << u"cb_paipan"_s;
    QTest::newRow("保存命例") << u"cb_save"_s;
}

// After 测算, a list changed and 排盘 or 保存命例 pressed: the chart is the one the lists hold
// now, calculated as 测算 would, and the result says so too.
void TestMainWindow::buttons_take_the_lists_as_they_are() {
    QFETCH(QString, button);
    Fixture f;
    QVERIFY(ui_test::show_active(&f.window));
    QVERIFY(f.pick_all({u"1986"_s, u"4"_s, u"24"_s, u"午(11:00--12:59)"_s}));
    f.press(u"cb_2"_s);
    // Only the period changes and cb_2 is not pressed, so a button that relied on the last
    // calculation would still give 甲午.
    QVERIFY(pick(f.list(u"ddlb_1"_s), u"子(23:00--0:59)"_s));
    QString seen;
    // The lambda writes to seen by reference. That works because it runs inside the press below,
    // while this function is still active.
    QTimer::singleShot(0, [&seen] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return;
        // The two buttons open different windows: saving shows the birth in st_birth, while 排盘 has
        // cells. Whichever label is found fills seen, and neither leaves it empty.
        if (auto* birth = window->findChild<QLabel*>(u"st_birth"_s)) seen = birth->text();
        // The hour pillar of 排盘, its stem over its branch.
        if (auto* stem = window->findChild<QLabel*>(u"st_cell_2_4"_s))
            seen = stem->text() + window->findChild<QLabel*>(u"st_cell_3_4"_s)->text();
        window->close();
    });
    f.press(button);
    // The day stem 丙 makes 子 戊子. 午 is six places further on, which gave 甲午 before the list was
    // changed.
    QCOMPARE(f.result(), u"丙寅  癸巳  丙子  戊子  虎"_s);
    QCOMPARE(f.state.record->gs1(), u"子"_s);
    // The save dialog shows the birth in words and 排盘 the hour pillar, so the expected text
    // depends on the button.
    QCOMPARE(seen, button == u"cb_save"_s ? u"农历1986年4月24日 子时"_s : u"戊子"_s);
    QCOMPARE(f.prompter.informed, QStringList());
}

// A case saved says so below the window, where it stays until the next calculation.
void TestMainWindow::saved_case_is_told_in_the_status_bar() {
    Fixture f;
    QVERIFY(ui_test::show_active(&f.window));
    auto* status = f.get<QStatusBar>(u"sb_status"_s);
    QVERIFY(status && status->isVisible());
    QVERIFY(f.pick_all({u"1986"_s, u"4"_s, u"24"_s, u"午(11:00--12:59)"_s}));
    f.press(u"cb_2"_s);
    // The calculation itself says nothing in the status bar, so the message found later can only
    // come from saving.
    QVERIFY(status->currentMessage().isEmpty());
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Keys need an active window. If the dialog does not become active the lambda gives up
        // without typing.
        if (!dialog || !ui_test::show_active(dialog)) return;
        auto* name = dialog->findChild<QLineEdit*>(u"sle_name"_s);
        ui_test::type_text(name, u"张三"_s);
        // Return in the name field has to save the case, so no button needs to be clicked.
        QTest::keyClick(name, Qt::Key_Return);
        // Still open means that Return was not accepted. Closing it lets the press return, and the
        // checks below fail instead of the test hanging.
        if (dialog->isVisible()) dialog->close();
    });
    f.press(u"cb_save"_s);
    QCOMPARE(f.prompter.informed, QStringList());
    QCOMPARE(status->currentMessage(), u"已保存命例“张三”"_s);
    // The bar lies below cb_cases and, by the next line, inside the window, so the message neither
    // covers the buttons nor is cut off.
    QVERIFY(status->geometry().top() >= f.get<QPushButton>(u"cb_cases"_s)->geometry().bottom());
    QVERIFY(f.window.rect().contains(status->geometry()));
    f.press(u"cb_2"_s);
    QVERIFY(status->currentMessage().isEmpty());
}

void TestMainWindow::exit_closes() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.press(u"cb_5"_s);
    QVERIFY(!f.window.isVisible());
    // Closing only hid the window, which belongs to the fixture, so it can be shown again to try
    // the second way out.
    f.window.show();
    QVERIFY(f.window.close());  // the close box
    QVERIFY(!f.window.isVisible());
}

void TestMainWindow::typing_digits_finds_the_year_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("year");
    QTest::newRow("1") << u"1"_s << u"1900"_s;
    QTest::newRow("1986") << u"1986"_s << u"1986"_s;
    QTest::newRow("2") << u"2"_s << u"2000"_s;
    QTest::newRow("2025") << u"2025"_s << u"2025"_s;
    // After 2 the list stands on 2000. The next digit is joined to the first, so the search is for
    // 21 and finds 2100, not a year beginning with 1.
    QTest::newRow("21") << u"21"_s << u"2100"_s;
}

// The closed year list, with the focus, jumps to the first year that starts with the digits.
void TestMainWindow::typing_digits_finds_the_year() {
    QFETCH(QString, typed);
    QFETCH(QString, year);
    Fixture f;
    QVERIFY(ui_test::show_active(&f.window));
    QComboBox* years = f.list(u"ddlb_2"_s);
    years->setFocus(Qt::TabFocusReason);
    // Focus can arrive a little later than it is asked for, and keys sent before that would not
    // test the focused list.
    QTRY_VERIFY(years->hasFocus());
    QTest::keyClicks(years, typed);
    QCOMPARE(years->currentText(), year);
}

// The first and the last day the lists offer, and the day after the last, which its month lacks;
// the years either side of the table are not in the list.
void TestMainWindow::ends_of_the_year_list_data() {
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("1900-1-1") << QStringList{u"1900"_s, u"1"_s, u"01"_s, u"子(23:00--0:59)"_s}
                              << u"庚子  戊寅  甲辰  甲子  鼠"_s << QString();
    // 1920 and 2100 are 180 years apart, three full rounds of sixty, so both are 庚申 years of the
    // monkey.
    QTest::newRow("2100-12-29") << QStringList{u"2100"_s, u"12"_s, u"29"_s, u"亥(21:00--22:59)"_s}
                                << u"庚申  己丑  乙亥  丁亥  猴"_s << QString();
    // No calculation comes before the refused one, so the expected line is empty.
    QTest::newRow("2100-12-30") << QStringList{u"2100"_s, u"12"_s, u"30"_s, u"亥(21:00--22:59)"_s}
                                << QString() << u"农历2100年12月只有29天，请重新选择日期！"_s;
}

void TestMainWindow::ends_of_the_year_list() {
    QFETCH(QStringList, picked);
    QFETCH(QString, line);
    QFETCH(QString, message);
    Fixture f;
    // findText gives -1 for a text the list does not hold.
    QCOMPARE(f.list(u"ddlb_2"_s)->findText(u"1899"_s), -1);
    QCOMPARE(f.list(u"ddlb_2"_s)->findText(u"2101"_s), -1);
    QVERIFY(f.pick_all(picked));
    f.press(u"cb_2"_s);
    QCOMPARE(f.prompter.informed, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.result(), line);
    // Only a calculation that went through sets ist1 to 1. In the refused row it keeps the 0 it
    // opened with.
    QCOMPARE(f.window.ist1(), message.isEmpty() ? u"1"_s : u"0"_s);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
