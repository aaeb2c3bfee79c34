// 专业排盘 as a person uses it: opened from the main window after 测算 by its button or Alt+P,
// the sex asked in the window and kept for the chart, the line at the top naming both charts,
// and the page printed to a real PDF.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "program_windows.h"
#include "tests/document/pdf_tools.h"
#include "ui/main_window.h"
#include "ui/solar_term_chart_window.h"
#include "window_test_support.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
// A missing label gives "(none)" and not an empty string. Several tests expect QString() from a
// label that is there but blank, and an absent label must fail those comparisons.
QString text_of(QWidget* window, const QString& name) {
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : u"(none)"_s;
}

// Alt+P where the focus is, as a person presses it; the main window is active again.
void press_alt_p(QWidget* main) {
    // focusWidget() is null while no window of the program is active, so the key then goes to the
    // main window itself. Callers activate the main window first.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : main, Qt::Key_P, Qt::AltModifier);
}

// Runs `inside` on the next modal window once it is up, then closes it.
void inside_next_modal(std::function<void(QWidget*)> inside) {
    // Arm this before the click or key that opens the window: the modal window runs its own event
    // loop inside that call, and the zero timer fires there. `inside` is captured by value because
    // this function has returned by then. What the callbacks capture by reference must live until
    // the timer has fired.
    QTimer::singleShot(0, [inside] {
        QWidget* window = QApplication::activeModalWidget();
        inside(window);
        // `inside` gets null when no modal window came up, so each callback has to allow for it.
        // Closing the window ends its event loop and lets the test's blocked click return.
        if (window) window->close();
    });
}
}  // namespace

class TestSolarTermChartWindow : public QObject {
    Q_OBJECT
private slots:
    void asks_the_sex_and_keeps_it();
    void names_both_charts_where_they_differ();
    void a_screen_reader_reads_every_cell_data();
    void a_screen_reader_reads_every_cell();
    void tab_goes_along_the_buttons_data();
    void tab_goes_along_the_buttons();
    void chooses_a_luck_pillar_and_a_year_by_keys();
    void chooses_by_clicks();
    void opens_from_the_main_window();
    void takes_the_minute_of_a_gregorian_entry();
    void shows_the_moment_charted();
    void needs_a_calculation_first();
    void prints_one_page();
    void previews_with_its_key();
};

void TestSolarTermChartWindow::asks_the_sex_and_keeps_it() {
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex;
    const engine::LunarBirth picks{{1986, 4, 24, false}, engine::Branch::Wu};
    {
        ui::SolarTermChartWindow window(picks, sex, prompter, nullptr);
        QVERIFY(ui_test::show_active(&window));
        auto* male = window.findChild<QRadioButton*>(u"rb_male"_s);
        QVERIFY(!male->isChecked());
        QCOMPARE(ui_test::focus_name(), u"rb_male"_s);
        QCOMPARE(text_of(&window, u"st_luck"_s), u"选定乾造或坤造后排大运。"_s);
        QCOMPARE(text_of(&window, u"st_luck_0"_s), QString());
        // The pillars are there before the sex: the middle of 午 is noon.
        QCOMPARE(text_of(&window, u"st_cell_2_1"_s) + text_of(&window, u"st_cell_3_1"_s),
                 u"丙寅"_s);
        QCOMPARE(text_of(&window, u"st_cell_1_3"_s), u"日主"_s);
        QCOMPARE(text_of(&window, u"st_cell_5_4"_s), u"劫财\n伤官"_s);
        QCOMPARE(text_of(&window, u"st_void"_s), u"空亡：申酉"_s);

        QTest::keyClick(male, Qt::Key_Space);
        QCOMPARE(sex, engine::Sex::Male);
        QCOMPARE(text_of(&window, u"st_luck"_s),
                 u"乾造，出生后1年7个月8天16小时起运，1988-01-10 04:00交运，顺排。"_s);
        QCOMPARE(text_of(&window, u"st_luck_0"_s), u"甲午\n1988年\n3岁"_s);
        QCOMPARE(text_of(&window, u"st_luck_9"_s), u"癸卯\n2078年\n93岁"_s);
    }
    // Opened again for the same chart, it asks no more.
    ui::SolarTermChartWindow again(picks, sex, prompter, nullptr);
    QVERIFY(again.findChild<QRadioButton*>(u"rb_male"_s)->isChecked());
    QCOMPARE(text(again.paper().chart.luck->pillars[0].pillar), u"甲午"_s);
    QTest::mouseClick(again.findChild<QRadioButton*>(u"rb_female"_s), Qt::LeftButton);
    QCOMPARE(sex, engine::Sex::Female);
    QVERIFY(!again.paper().chart.luck->forward);
}

void TestSolarTermChartWindow::names_both_charts_where_they_differ() {
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex;
    ui::SolarTermChartWindow window(engine::LunarBirth{{2018, 12, 30, false}, engine::Branch::Wu},
                                    sex, prompter, nullptr);
    const QString basis = text_of(&window, u"st_basis"_s);
    QVERIFY2(basis.startsWith(u"本盘的月柱从每月的节起，年柱从立春起"_s), qPrintable(basis));
    QVERIFY2(basis.contains(u"此命本盘为己亥年丙寅月，主窗口为戊戌年乙丑月。"_s),
             qPrintable(basis));
    QVERIFY2(basis.contains(u"此时辰内立春（2019-02-04 11:14）"_s), qPrintable(basis));
    QCOMPARE(window.objectName(), u"w_paipan"_s);
    QCOMPARE(window.windowTitle(), u"专业排盘"_s);
    QVERIFY(!window.findChild<QWidget*>(u"bars"_s)->accessibleDescription().isEmpty());
}

// A cell's name says where it stands and would hide its text, so a screen reader hears the
// text as the description, and the luck pillars' once the sex is chosen.
void TestSolarTermChartWindow::a_screen_reader_reads_every_cell_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("year stem") << u"st_cell_2_1"_s << u"年柱天干"_s << u"丙"_s << u"丙"_s;
    QTest::newRow("day ten god") << u"st_cell_1_3"_s << u"日柱十神"_s << u"日主"_s << u"日主"_s;
    QTest::newRow("hidden gods") << u"st_cell_5_4"_s << u"时柱藏干十神"_s << u"劫财\n伤官"_s
                                 << u"劫财\n伤官"_s;
    // Widget names count the luck pillars from 0 and the spoken names from 1, so st_luck_0 is
    // 第1步大运. The empty `before` is the state without a sex; in the rows above, `before` equals
    // `after` because the sex leaves the four pillars alone.
    QTest::newRow("first luck pillar")
        << u"st_luck_0"_s << u"第1步大运"_s << QString() << u"甲午\n1988年\n3岁"_s;
    QTest::newRow("last luck pillar")
        << u"st_luck_9"_s << u"第10步大运"_s << QString() << u"癸卯\n2078年\n93岁"_s;
}

void TestSolarTermChartWindow::a_screen_reader_reads_every_cell() {
    QFETCH(QString, cell);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, after);
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex;
    ui::SolarTermChartWindow window(engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu},
                                    sex, prompter, nullptr);
    auto* label = window.findChild<QLabel*>(cell);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(spoken->text(QAccessible::Name), name);
    QCOMPARE(spoken->text(QAccessible::Description), before);
    QTest::mouseClick(window.findChild<QRadioButton*>(u"rb_male"_s), Qt::LeftButton);
    QCOMPARE(spoken->text(QAccessible::Description), after);
}

// The buttons stand centred, 保存命例 first where the window has it, and Tab goes from the sex
// along them, the two conventions just before them.
void TestSolarTermChartWindow::tab_goes_along_the_buttons_data() {
    QTest::addColumn<bool>("case_saving");
    QTest::addColumn<QStringList>("order");
    // Without the sex there are no luck pillars to choose: Tab passes the two lists of relations.
    const QStringList lists{u"lw_relations"_s, u"lw_year_relations"_s};
    QTest::newRow("without 保存命例")
        << false << lists + QStringList{u"cb_print"_s, u"cb_save"_s, u"cb_close"_s, u"rb_male"_s};
    QTest::newRow("with 保存命例")
        << true
        << lists + QStringList{u"cb_save_case"_s, u"cb_print"_s, u"cb_save"_s, u"cb_close"_s,
                               u"rb_male"_s};
}

void TestSolarTermChartWindow::tab_goes_along_the_buttons() {
    QFETCH(bool, case_saving);
    QFETCH(QStringList, order);
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex;
    ui::SolarTermChartWindow window(engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu},
                                    sex, prompter, nullptr);
    if (case_saving) window.offer_case_saving([] {});
    QVERIFY(ui_test::show_active(&window));
    QCOMPARE(ui_test::focus_name(), u"rb_male"_s);
    const QStringList walk =
        order.mid(0, 2) + QStringList{u"cbx_zi_hour"_s, u"cbx_qiyun"_s} + order.mid(2);
    QCOMPARE(ui_test::tab_walk(QString(walk.size(), u'T')), walk);
    // They stand in that order in one row, as far from the left edge as from the right.
    QStringList shown;
    QRect row;
    for (auto* button : window.findChildren<QPushButton*>()) {
        shown << button->objectName();
        row = row.united(button->geometry());
    }
    std::sort(shown.begin(), shown.end(), [&window](const QString& a, const QString& b) {
        return window.findChild<QWidget*>(a)->x() < window.findChild<QWidget*>(b)->x();
    });
    order = order.mid(2, order.size() - 3);
    QCOMPARE(shown, order);
    QVERIFY2(std::abs(row.left() - (window.width() - 1 - row.right())) <= 2,
             qPrintable(u"%1 … %2 of %3"_s.arg(row.left()).arg(row.right()).arg(window.width())));
}

namespace {
QStringList items_of(QListWidget* list) {
    QStringList items;
    for (int k = 0; k < list->count(); ++k) items.append(list->item(k)->text());
    return items;
}
}  // namespace

// Keyboard only: Tab reaches the luck pillars, the arrows go along them, Space chooses the fourth
// (丁酉, 2018 to 2027) and lists its years; Tab reaches those, End and ← go to 2026 and Enter
// chooses it: its twelve months, its line and its relations to the chart, on the paper too.
void TestSolarTermChartWindow::chooses_a_luck_pillar_and_a_year_by_keys() {
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex = engine::Sex::Male;
    ui::SolarTermChartWindow window(engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu},
                                    sex, prompter, nullptr);
    QVERIFY(ui_test::show_active(&window));
    QCOMPARE(text_of(&window, u"st_cell_7_2"_s), u"临官"_s);
    QCOMPARE(text_of(&window, u"st_cell_8_4"_s), u"羊刃 将星"_s);
    QCOMPARE(text_of(&window, u"st_palace_0"_s), u"胎元：甲申（泉中水）"_s);
    QCOMPARE(text_of(&window, u"st_seasons"_s), u"旺相休囚死\n木休　火旺　土相　金死　水囚"_s);
    QCOMPARE(items_of(window.findChild<QListWidget*>(u"lw_relations"_s)),
             (QStringList{u"子午六冲（日柱、时柱）"_s, u"寅午半合火（年柱、时柱）"_s,
                          u"寅巳相刑（年柱、月柱）"_s, u"寅巳六害（年柱、月柱）"_s}));
    QCOMPARE(text_of(&window, u"st_year_0"_s), QString());

    window.findChild<QRadioButton*>(u"rb_male"_s)->setFocus(Qt::TabFocusReason);
    QCOMPARE(ui_test::tab_walk(u"T"_s), QStringList{u"st_luck_0"_s});
    for (int k = 0; k < 3; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(ui_test::focus_name(), u"st_luck_3"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window.paper().luck, 3);
    QCOMPARE(text_of(&window, u"st_year_0"_s), u"2018 33岁\n戊戌\n小运丁卯"_s);
    QCOMPARE(text_of(&window, u"st_year_9"_s), u"2027 42岁\n丁未\n小运丙子"_s);
    QCOMPARE(text_of(&window, u"st_month_0"_s), QString());

    QCOMPARE(ui_test::tab_walk(u"TT"_s), (QStringList{u"lw_relations"_s, u"st_year_0"_s}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(ui_test::focus_name(), u"st_year_8"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(window.paper().reading.year->year, 2026);
    QCOMPARE(text_of(&window, u"st_year"_s), u"流年：2026年 丙午（天河水） 比肩　大运：丁酉"_s);
    QCOMPARE(text_of(&window, u"st_month_0"_s), u"立春 02-04\n04:02\n庚寅 偏财"_s);
    QCOMPARE(text_of(&window, u"st_month_11"_s), u"小寒 01-05\n22:10\n辛丑 正财"_s);
    QCOMPARE(items_of(window.findChild<QListWidget*>(u"lw_year_relations"_s)).first(),
             u"癸丁相冲（月柱、大运）"_s);
    QCOMPARE(items_of(window.findChild<QListWidget*>(u"lw_year_relations"_s)).size(), 6);
    // A screen reader hears where each cell stands, what it shows and which is chosen.
    QAccessibleInterface* year =
        QAccessible::queryAccessibleInterface(window.findChild<QLabel*>(u"st_year_8"_s));
    QCOMPARE(year->text(QAccessible::Name), u"所选大运第9年"_s);
    QCOMPARE(year->text(QAccessible::Description), u"2026 41岁\n丙午\n小运乙亥（已选）"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(window.findChild<QLabel*>(u"st_month_0"_s))
                 ->text(QAccessible::Name),
             u"寅月"_s);
    // Tab comes back to the year chosen.
    QCOMPARE(ui_test::tab_walk(u"TS"_s), (QStringList{u"lw_year_relations"_s, u"st_year_8"_s}));
    // The heavier frame of the year with the focus leaves its three lines whole.
    const QStringList cut = ui_test::texts_that_do_not_fit(&window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"排盘.pdf"_s);
    QCOMPARE(document::write_chart_file(window.paper(), pdf, document::FileKind::Pdf), QString());
    QCOMPARE(document_test::pdf_pages(pdf), 1);
    const QString text = document_test::without_whitespace(
        document_test::run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}));
    for (const QString& expected : {u"流年：2026年丙午（天河水）比肩"_s, u"丁酉流年"_s,
                                    u"立春02-04"_s, u"癸丁相冲（月柱、大运）"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" in "_s + text));
}

// The mouse: a luck pillar clicked lists its years, a year clicked its months; the other sex
// keeps the year.
void TestSolarTermChartWindow::chooses_by_clicks() {
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex = engine::Sex::Male;
    ui::SolarTermChartWindow window(engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu},
                                    sex, prompter, nullptr);
    QVERIFY(ui_test::show_active(&window));
    QTest::mouseClick(window.findChild<QLabel*>(u"st_luck_0"_s), Qt::LeftButton);
    QCOMPARE(text_of(&window, u"st_year_0"_s), u"1988 3岁\n戊辰\n小运丁酉"_s);
    QTest::mouseClick(window.findChild<QLabel*>(u"st_year_2"_s), Qt::LeftButton);
    QCOMPARE(text_of(&window, u"st_year"_s), u"流年：1990年 庚午（路旁土） 偏财　大运：甲午"_s);
    QCOMPARE(text_of(&window, u"st_month_0"_s).left(2), u"立春"_s);
    // A woman's luck goes backward and begins only in 1995: 1990 stays chosen, a 小运 year
    // with no luck pillar in force, and none is chosen.
    QTest::mouseClick(window.findChild<QRadioButton*>(u"rb_female"_s), Qt::LeftButton);
    QCOMPARE(window.paper().reading.year->year, 1990);
    QCOMPARE(window.paper().luck, std::nullopt);
    QCOMPARE(text_of(&window, u"st_year"_s), u"流年：1990年 庚午（路旁土） 偏财"_s);
    QCOMPARE(text_of(&window, u"st_year_0"_s), QString());
    // The years' empty cells take no click.
    QTest::mouseClick(window.findChild<QLabel*>(u"st_year_0"_s), Qt::LeftButton);
    QCOMPARE(window.paper().reading.year->year, 1990);
}

// The main window's button, and Alt+P, open the window on the chart just calculated; a new
// calculation asks the sex again.
void TestSolarTermChartWindow::opens_from_the_main_window() {
    ui_test::ProgramWindows windows;
    ui::MainWindow* main = windows.main();
    QVERIFY(ui_test::show_active(main));
    QVERIFY(ui_test::calculate_lunar(main, u"1986"_s, u"4"_s, u"24"_s, u"午(11:00--12:59)"_s));

    QString seen;
    // If no window opens, `seen` stays empty and the comparison after the click fails, with no
    // null pointer used.
    inside_next_modal([&](QWidget* window) {
        if (!window) return;
        seen = window->objectName() + u' ' + text_of(window, u"st_cell_2_1"_s);
        // This choice is made in a window about to close; the next opening must find it kept by
        // the main window.
        window->findChild<QRadioButton*>(u"rb_female"_s)->click();
    });
    QTest::mouseClick(main->findChild<QPushButton*>(u"cb_paipan"_s), Qt::LeftButton);
    QCOMPARE(seen, u"w_paipan 丙"_s);

    // The modal window took the activation. Without waiting for the main window to be active
    // again, Alt+P could go nowhere.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    bool female = false;
    inside_next_modal([&](QWidget* window) {
        female = window && window->findChild<QRadioButton*>(u"rb_female"_s)->isChecked();
    });
    press_alt_p(main);
    QVERIFY(female);

    // The entries are untouched, so this calculates the same birth again. Even so the sex is
    // forgotten: it belongs to one calculation and not to the date.
    QTest::mouseClick(main->findChild<QPushButton*>(u"cb_2"_s), Qt::LeftButton);
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    bool asked = false;
    inside_next_modal([&](QWidget* window) {
        // Both buttons must be unchecked, and a window that failed to open also leaves `asked`
        // false.
        asked = window && !window->findChild<QRadioButton*>(u"rb_female"_s)->isChecked() &&
                !window->findChild<QRadioButton*>(u"rb_male"_s)->isChecked();
    });
    press_alt_p(main);
    QVERIFY(asked);
    QVERIFY(windows.prompter.informed.isEmpty());
}

// 1986-06-01 12:30 in summer time is 11:30 standard time: the luck start counts from there, as
// --gregorian does, not from noon, the middle of 午.
void TestSolarTermChartWindow::takes_the_minute_of_a_gregorian_entry() {
    ui_test::ProgramWindows windows;
    ui::MainWindow* main = windows.main();
    QVERIFY(ui_test::show_active(main));
    inside_next_modal([](QWidget* window) {
        if (!window) return;
        window->findChild<QDateEdit*>(u"de_1"_s)->setDate(QDate(1986, 6, 1));
        window->findChild<QTimeEdit*>(u"te_1"_s)->setTime(QTime(12, 30));
        window->findChild<QPushButton*>(u"cb_ok"_s)->click();
    });
    QTest::mouseClick(main->findChild<QPushButton*>(u"cb_6"_s), Qt::LeftButton);
    // 12:30 and 11:30 both lie in 午, so the pillars cannot show whether summer time was taken off.
    // Only the luck start below can.
    QCOMPARE(main->findChild<QLineEdit*>(u"sle_4"_s)->text(), u"丙寅  癸巳  丙子  甲午  虎"_s);

    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QString luck;
    inside_next_modal([&](QWidget* window) {
        if (!window) return;
        window->findChild<QRadioButton*>(u"rb_male"_s)->click();
        // The text is copied here, while the window is still up.
        luck = text_of(window, u"st_luck"_s);
    });
    QTest::mouseClick(main->findChild<QPushButton*>(u"cb_paipan"_s), Qt::LeftButton);
    // From 11:30 on 1986-06-01, one year 7 months 11 days 4 hours lead to 1988-01-12 15:30. The
    // birth is 30 minutes before noon, and as three days count for a year, or 120 to 1, that moves
    // the start by 60 hours: 8 days 16 hours become 11 days 4 hours.
    QCOMPARE(luck, u"乾造，出生后1年7个月11天4小时起运，1988-01-12 15:30交运，顺排。"_s);

    // Picked again in the lists, the same birth is the middle of its period once more.
    QTest::mouseClick(main->findChild<QPushButton*>(u"cb_2"_s), Qt::LeftButton);
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    inside_next_modal([&](QWidget* window) {
        if (!window) return;
        window->findChild<QRadioButton*>(u"rb_male"_s)->click();
        luck = text_of(window, u"st_luck"_s);
    });
    QTest::mouseClick(main->findChild<QPushButton*>(u"cb_paipan"_s), Qt::LeftButton);
    QCOMPARE(luck, u"乾造，出生后1年7个月8天16小时起运，1988-01-10 04:00交运，顺排。"_s);
}

// The moment the chart was taken at stands over it, for the person to check: the clock reading
// and its zone, China standard time and the sun's time by the longitude, west named as west.
// The text is the paper's (tst_chart_paper); here, that the window shows it and keeps it fitting.
void TestSolarTermChartWindow::shows_the_moment_charted() {
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex;
    const engine::BirthMoment moment{QDate(1986, 6, 1), QTime(12, 30), u"America/New_York"_s,
                                     -74.0};
    ui::SolarTermChartWindow window(moment, sex, prompter, nullptr);
    QVERIFY(ui_test::show_active(&window));
    QCOMPARE(text_of(&window, u"st_moment"_s),
             u"出生时刻：公历1986-06-01 12:30（纽约，America/New_York），中国标准时间1986-06-02 "
             "00:30，真太阳时1986-06-01 11:36（西经74.00°）"_s);
    QCOMPARE(text_of(&window, u"st_moment"_s), document::moment_line(window.paper()));
    QCOMPARE(ui_test::texts_that_do_not_fit(&window), QStringList());

    ui::SolarTermChartWindow lunar(engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu},
                                   sex, prompter, nullptr);
    QCOMPARE(text_of(&lunar, u"st_moment"_s),
             u"出生时刻：午时正中，中国标准时间1986-06-01 12:00"_s);
}

void TestSolarTermChartWindow::needs_a_calculation_first() {
    ui_test::ProgramWindows windows;
    QVERIFY(ui_test::show_active(windows.main()));
    // The message goes to the recorder and no window opens, so the click returns at once and no
    // callback has to be armed.
    QTest::mouseClick(windows.main()->findChild<QPushButton*>(u"cb_paipan"_s), Qt::LeftButton);
    QCOMPARE(windows.prompter.informed, QStringList{u"请先进行测算！"_s});
}

void TestSolarTermChartWindow::prints_one_page() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"job.pdf"_s);
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex = engine::Sex::Male;
    ui::SolarTermChartWindow window(
        engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu}, sex, prompter, [&] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
    QVERIFY(ui_test::show_active(&window));
    QTest::mouseClick(window.findChild<QPushButton*>(u"cb_print"_s), Qt::LeftButton);
    QCOMPARE(prompter.confirmed, QStringList{u"请准备好打印机，按‘确定’开始打印！"_s});
    QCOMPARE(prompter.informed, QStringList());
    QCOMPARE(document_test::pdf_pages(pdf), 1);
    const QString text =
        document_test::without_whitespace(document_test::run(u"pdftotext"_s, {pdf, u"-"_s}));
    QVERIFY2(text.contains(u"专业排盘"_s) && text.contains(u"乾造"_s) && text.contains(u"甲午"_s),
             qPrintable(text));

    // Without a printer the window says so.
    ui::SolarTermChartWindow no_printer(
        engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu}, sex, prompter,
        [] { return std::unique_ptr<QPrinter>(); });
    QTest::mouseClick(no_printer.findChild<QPushButton*>(u"cb_print"_s), Qt::LeftButton);
    QCOMPARE(prompter.informed, QStringList{u"没有可用的打印机，请先安装打印机！"_s});
}

// Ctrl+Shift+P opens the print preview, as in the analysis window; closed, it prints nothing
// and says nothing.
void TestSolarTermChartWindow::previews_with_its_key() {
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex = engine::Sex::Female;
    ui::SolarTermChartWindow window(engine::LunarBirth{{1986, 4, 24, false}, engine::Branch::Wu},
                                    sex, prompter, [] { return std::unique_ptr<QPrinter>(); });
    QVERIFY(ui_test::show_active(&window));
    QString seen;
    inside_next_modal([&](QWidget* modal) {
        seen = modal ? QString::fromLatin1(modal->metaObject()->className()) : QString();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(seen, u"QPrintPreviewDialog"_s);
    QCOMPARE(prompter.informed, QStringList());
}

// The class is declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestSolarTermChartWindow)
#include "tst_solar_term_chart_window.moc"
