/*
 * Reads the texts Qt supplies for its own widgets (message box buttons, a line edit's context
 * menu, the calendar's names) and checks that they come out in Chinese. initTestCase installs the
 * translations on the application object before the other slots run, and they rely on it. Those
 * slots open the program's own windows and read the texts off the live widgets, so a text counts
 * only as the user would see it.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "ui/analysis_window.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/gregorian_window.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "window_test_support.h"

using namespace Qt::StringLiterals;

// Qt's own texts are Chinese like the program's, whatever the locale the tests run under.
class TestQtTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void print_confirmation_buttons();
    void text_field_context_menu();
    void date_picker_names_months_and_days();
};

void TestQtTexts::initTestCase() {
    QVERIFY(varnel::ui::install_qt_translations(*QCoreApplication::instance()));
}

void TestQtTexts::print_confirmation_buttons() {
    varnel::ui::AppState state;
    varnel::ui::MessageBoxPrompter prompter;
    ui_test::RecordingPrinter printer;
    varnel::ui::AnalysisWindow window(state, prompter, printer);
    QVERIFY(ui_test::show_active(&window));

    QStringList shown;
    // The click on cb_1 blocks while the modal box is open, so the reading and the answer are
    // queued beforehand and run inside the box's own event loop. Queued after the click, they
    // would come too late to close it.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;  // the test then fails on the empty list
        for (QAbstractButton* b : box->buttons()) shown << b->text();
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(window.findChild<QPushButton*>(u"cb_1"_s), Qt::LeftButton);
    // The order of the buttons depends on the platform's style. Sorting by code point puts 取
    // (U+53D6) before 确 (U+786E), whichever button comes first on screen.
    shown.sort();
    QCOMPARE(shown, (QStringList{u"取消"_s, u"确定"_s}));
    QVERIFY(printer.jobs.isEmpty());
}

void TestQtTexts::text_field_context_menu() {
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    const test_support::PasswordFolder folder;
    varnel::ui::MainWindow window(state, prompter, printer, folder.file());
    QVERIFY(ui_test::show_active(&window));
    auto* field = window.findChild<QLineEdit*>(u"sle_4"_s);
    field->setText(u"乙丑 甲申 己亥 辛未 牛"_s);
    field->selectAll();

    // The right button's menu, read while it is open.
    const QPoint at = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QCoreApplication::sendEvent(field, &event);
    // A line edit pops its menu up without a nested event loop, so sendEvent returns with the menu
    // still open and no timer is needed here.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) entries << action->text();
    menu->close();
    // Only the start of an entry is compared, because Qt may add a mnemonic and, after a tab, the
    // shortcut.
    const auto has = [&entries](const QString& text) {
        return std::any_of(entries.begin(), entries.end(),
                           [&text](const QString& e) { return e.startsWith(text); });
    };
    QVERIFY2(has(u"复制"_s), qPrintable(entries.join(u" | "_s)));
    QVERIFY2(has(u"全选"_s), qPrintable(entries.join(u" | "_s)));
}

// The Gregorian entry's calendar, whatever the desktop's locale: 一月, and 周一 … 周日 over the
// days.
void TestQtTexts::date_picker_names_months_and_days() {
    QCOMPARE(QLocale().language(), QLocale::Chinese);
    QCOMPARE(QLocale().territory(), QLocale::China);
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    QCalendarWidget* calendar = window.findChild<QDateEdit*>(u"de_1"_s)->calendarWidget();
    QCOMPARE(calendar->selectedDate(), QDate(1980, 1, 1));
    QCOMPARE(calendar->findChild<QToolButton*>(u"qt_calendar_monthbutton"_s)->text(), u"一月"_s);
    // Row 0 of the calendar's model holds the day names. All columns are gathered and searched, so
    // neither a week number column nor the first day of the week matters.
    const QAbstractItemModel* days = calendar->findChild<QTableView*>()->model();
    QStringList header;
    for (int column = 0; column < days->columnCount(); ++column)
        header << days->data(days->index(0, column)).toString();
    QVERIFY2(header.contains(u"周一"_s) && header.contains(u"周日"_s),
             qPrintable(header.join(u' ')));
}

QTEST_MAIN(TestQtTexts)
#include "tst_qt_texts.moc"
