/*
 * Drives the main window through its lists and buttons to check the leap month box ck_1: when it
 * can be ticked, what takes the tick away and how it changes the calculated pillars. The tests
 * pick a year and month first, tick the box where needed, then pick day and period and press cb_2.
 * The outcome is read from the field sle_4, the record in the shared AppState and the messages the
 * prompter collects. A day beyond the month's length must be refused and leave the earlier result
 * standing.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/password_folder.h"
#include "tests/ui/window_test_support.h"
#include "ui/app_state.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;
using ui_test::pick;

// The main window's leap box and the days a month does not have, as a person meets them.
class TestLeapBox : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data before the test of the same name and runs that test
    // once per row, so the two names have to change together.
    void offered_only_for_a_leap_month_data();
    void offered_only_for_a_leap_month();
    void a_new_year_or_month_takes_the_check_away();
    void leap_day_gets_its_own_day_pillar_data();
    void leap_day_gets_its_own_day_pillar();
    void leap_months_of_new_years_data();
    void leap_months_of_new_years();
    void impossible_day_refused_data();
    void impossible_day_refused();
    void refusal_in_a_real_box();
    void keyboard_reaches_it_after_the_day();
};

namespace {
// Members are built in this order and destroyed in reverse. The window's initializer uses the four
// before it, so it has to stay last.
struct Fixture {
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    test_support::PasswordFolder folder;
    varnel::ui::MainWindow window{state, prompter, printer, folder.file()};

    Fixture() { window.show(); }
    QComboBox* list(const QString& name) { return window.findChild<QComboBox*>(name); }
    QCheckBox* leap() { return window.findChild<QCheckBox*>(u"ck_1"_s); }
    QString result() { return window.findChild<QLineEdit*>(u"sle_4"_s)->text(); }
    // The year goes in before the month, and && stops at the first failed pick: a year the list
    // lacks leaves the month untouched and returns false.
    bool pick_date(const QString& year, const QString& month) {
        return pick(list(u"ddlb_2"_s), year) && pick(list(u"ddlb_3"_s), month);
    }
    void click_leap() {
        // A check box reacts on its indicator and text, not on spare width beside them, so the
        // click goes near the left edge at half height instead of the default centre.
        QTest::mouseClick(leap(), Qt::LeftButton, {}, QPoint(4, leap()->height() / 2));
    }
    void calculate() {
        QTest::mouseClick(window.findChild<QPushButton*>(u"cb_2"_s), Qt::LeftButton);
    }
};

const QString kZi = u"子(23:00--0:59)"_s;
}  // namespace

void TestLeapBox::offered_only_for_a_leap_month_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("offered");
    // In 1987 the leap month follows month 6, so its neighbours 5 and 7 in the next two rows must
    // not offer the box.
    QTest::newRow("1987-6") << u"1987"_s << u"6"_s << true;
    QTest::newRow("1987-5") << u"1987"_s << u"5"_s << false;
    QTest::newRow("1987-7") << u"1987"_s << u"7"_s << false;
    QTest::newRow("1984-10") << u"1984"_s << u"10"_s << true;
    QTest::newRow("1922-5") << u"1922"_s << u"5"_s << true;
    QTest::newRow("1986-4") << u"1986"_s << u"4"_s << false;
    QTest::newRow("2019-12") << u"2019"_s << u"12"_s << false;
    QTest::newRow("1900-8") << u"1900"_s << u"8"_s << true;
    QTest::newRow("2020-4") << u"2020"_s << u"4"_s << true;
    QTest::newRow("2033-11") << u"2033"_s << u"11"_s << true;
    QTest::newRow("2033-12") << u"2033"_s << u"12"_s << false;
    QTest::newRow("2100-12") << u"2100"_s << u"12"_s << false;
}

void TestLeapBox::offered_only_for_a_leap_month() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(bool, offered);
    Fixture f;
    QCOMPARE(f.leap()->text(), u"闰月"_s);
    // With no year or month picked there is nothing that could be a leap month.
    QVERIFY(!f.leap()->isEnabled());
    QVERIFY(f.pick_date(year, month));
    QCOMPARE(f.leap()->isEnabled(), offered);
    QVERIFY(!f.leap()->isChecked());
    // Clicked in every row: a disabled box ignores the click, so the tick must come out equal to
    // offered. For 1987-5 it stays off, for 1987-6 it goes on.
    f.click_leap();
    QCOMPARE(f.leap()->isChecked(), offered);
}

void TestLeapBox::a_new_year_or_month_takes_the_check_away() {
    Fixture f;
    QVERIFY(f.pick_date(u"1987"_s, u"6"_s));
    f.click_leap();
    QVERIFY(f.leap()->isChecked());
    // 2017 has its leap month after month 6 too: still offered, but no longer checked.
    QVERIFY(pick(f.list(u"ddlb_2"_s), u"2017"_s));
    QVERIFY(f.leap()->isEnabled());
    QVERIFY(!f.leap()->isChecked());
    // Ticked again so that the month change, like the year change, starts from a checked box.
    // Month 7 of 2017 has no leap month, so the box must end up both disabled and unchecked.
    f.click_leap();
    QVERIFY(pick(f.list(u"ddlb_3"_s), u"7"_s));
    QVERIFY(!f.leap()->isEnabled());
    QVERIFY(!f.leap()->isChecked());
}

// The day pillars are those of the Gregorian days themselves (lunar 1987 leap 6-3 is 28 July
// 1987, a 戊寅 day; the ordinary 6-3 is 29 June, 戊申), counted from 1 October 1949, 甲子.
void TestLeapBox::leap_day_gets_its_own_day_pillar_data() {
    QTest::addColumn<bool>("leap");
    QTest::addColumn<QString>("line");
    // 28 July 1987 is 13814 days after 1 October 1949. Divided by 60 that leaves 14, and place 14
    // counted from 甲子 as 0 is 戊寅.
    QTest::newRow("leap month") << true << u"丁卯  丁未  戊寅  壬子  兔"_s;
    // Both days have the stem 戊, from which the hour stem follows, so the hour pillar is 壬子 in
    // both rows and only the day pillar tells them apart.
    QTest::newRow("ordinary month") << false << u"丁卯  丁未  戊申  壬子  兔"_s;
}

void TestLeapBox::leap_day_gets_its_own_day_pillar() {
    QFETCH(bool, leap);
    QFETCH(QString, line);
    Fixture f;
    QVERIFY(f.pick_date(u"1987"_s, u"6"_s));
    // Has to come after year and month are picked, since a new pick in either list clears the
    // tick.
    if (leap) f.click_leap();
    QVERIFY(pick(f.list(u"ddlb_4"_s), u"03"_s));
    QVERIFY(pick(f.list(u"ddlb_1"_s), kZi));
    f.calculate();
    QCOMPARE(f.prompter.informed, QStringList());
    QCOMPARE(f.result(), line);
    // The record holds the bare month number in both rows, without a leap mark, and the day with
    // its leading zero as the list shows it.
    QCOMPARE(f.state.record->gy1(), u"6"_s);
    QCOMPARE(f.state.record->gr1(), u"03"_s);
}

// The leap months of years the lists did not hold before, picked with the box: the month pillar
// is the month's own, the day pillar that of the leap month's day.
void TestLeapBox::leap_months_of_new_years_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("birth");
    // Month 4 has the branch 巳, counting from 寅 as month 1, and its leap month keeps 辛巳 instead of
    // moving on to 午.
    QTest::newRow("2020 leap 4-15")
        << u"2020"_s << u"4"_s << u"15"_s << u"庚子  辛巳  庚辰  壬午  鼠"_s
        << u"农历2020年闰4月15日 午时"_s;
    QTest::newRow("2023 leap 2-10")
        << u"2023"_s << u"2"_s << u"10"_s << u"癸卯  乙卯  戊子  戊午  兔"_s
        << u"农历2023年闰2月10日 午时"_s;
    QTest::newRow("2025 leap 6-29")
        << u"2025"_s << u"6"_s << u"29"_s << u"乙巳  癸未  癸亥  戊午  蛇"_s
        << u"农历2025年闰6月29日 午时"_s;
    QTest::newRow("2033 leap 11-1")
        << u"2033"_s << u"11"_s << u"01"_s << u"癸丑  甲子  丁未  丙午  牛"_s
        << u"农历2033年闰11月1日 午时"_s;
    QTest::newRow("1900 leap 8-29")
        << u"1900"_s << u"8"_s << u"29"_s << u"庚子  乙酉  戊辰  戊午  鼠"_s
        << u"农历1900年闰8月29日 午时"_s;
}

void TestLeapBox::leap_months_of_new_years() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, line);
    QFETCH(QString, birth);
    Fixture f;
    QVERIFY(f.pick_date(year, month));
    QVERIFY(f.leap()->isEnabled());
    f.click_leap();
    QVERIFY(f.leap()->isChecked());
    QVERIFY(pick(f.list(u"ddlb_4"_s), day));
    QVERIFY(pick(f.list(u"ddlb_1"_s), u"午(11:00--12:59)"_s));
    f.calculate();
    QCOMPARE(f.prompter.informed, QStringList());
    QCOMPARE(f.result(), line);
    // Stops the test here if nothing was calculated, before the lines below reach into the record.
    QVERIFY(f.state.record);
    // The caption is where the leap month shows, as 闰 before the month, and it drops the zero of a
    // day picked as 01.
    QCOMPARE(varnel::engine::caption(f.state.record->birth), birth);
    QCOMPARE(f.state.record->gy1(), month);
}

void TestLeapBox::impossible_day_refused_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<QString>("message");
    // The day list still offers 30 for a month of 29 days, so the refusal has to come from the
    // calculation.
    QTest::newRow("1920-1-30") << u"1920"_s << u"1"_s << false
                               << u"农历1920年1月只有29天，请重新选择日期！"_s;
    // Month 5 of 1922 and its leap month both have 29 days, so only the 闰 in the message shows
    // which of the two was looked up.
    QTest::newRow("1922 leap 5-30")
        << u"1922"_s << u"5"_s << true << u"农历1922年闰5月只有29天，请重新选择日期！"_s;
    QTest::newRow("1922 5-30") << u"1922"_s << u"5"_s << false
                               << u"农历1922年5月只有29天，请重新选择日期！"_s;
    QTest::newRow("2033 leap 11-30")
        << u"2033"_s << u"11"_s << true << u"农历2033年闰11月只有29天，请重新选择日期！"_s;
}

// A day the month does not have leaves the last calculation as it was.
void TestLeapBox::impossible_day_refused() {
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(bool, leap);
    QFETCH(QString, message);
    Fixture f;
    // A valid calculation comes first, so that there is a result the refused one could wrongly
    // overwrite.
    QVERIFY(f.pick_date(u"1920"_s, u"1"_s));
    QVERIFY(pick(f.list(u"ddlb_4"_s), u"01"_s));
    QVERIFY(pick(f.list(u"ddlb_1"_s), kZi));
    f.calculate();
    const QString line = f.result();
    const varnel::ui::AppState before = f.state;
    QCOMPARE(f.window.ist1(), u"1"_s);

    // The period stays picked from the first calculation, so all four lists are filled and the day
    // is the only ground for refusal.
    QVERIFY(f.pick_date(year, month));
    if (leap) f.click_leap();
    QVERIFY(pick(f.list(u"ddlb_4"_s), u"30"_s));
    f.calculate();
    // The list holds every message since the window opened, so one entry also proves that the
    // first calculation gave none.
    QCOMPARE(f.prompter.informed, QStringList{message});
    QCOMPARE(f.result(), line);
    QCOMPARE(f.state.record->gst1(), before.record->gst1());
    QCOMPARE(f.state.record->gy1(), before.record->gy1());
    QCOMPARE(f.state.record->gr1(), before.record->gr1());
    QCOMPARE(f.state.record->gs1(), before.record->gs1());
    QCOMPARE(f.window.ist1(), u"1"_s);
}

void TestLeapBox::refusal_in_a_real_box() {
    varnel::ui::AppState state;
    varnel::ui::MessageBoxPrompter prompter;
    ui_test::RecordingPrinter printer;
    test_support::PasswordFolder folder;
    varnel::ui::MainWindow window(state, prompter, printer, folder.file());
    QVERIFY(ui_test::show_active(&window));
    for (const auto& [list, item] : {std::pair{u"ddlb_2"_s, u"1920"_s},
                                     {u"ddlb_3"_s, u"1"_s},
                                     {u"ddlb_4"_s, u"30"_s},
                                     {u"ddlb_1"_s, kZi}})
        QVERIFY(pick(window.findChild<QComboBox*>(list), item));
    // Set up before the click, because the box is answered while mouseClick is still running; the
    // checks below follow without any wait.
    const auto seen = ui_test::answer_next_box(ui_test::Answer::Enter);
    QTest::mouseClick(window.findChild<QPushButton*>(u"cb_2"_s), Qt::LeftButton);
    QVERIFY(seen->shown);
    QCOMPARE(seen->title, u"提示"_s);
    QCOMPARE(seen->text, u"农历1920年1月只有29天，请重新选择日期！"_s);
    QCOMPARE(seen->buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    // No calculation came before this one, so a refusal leaves the field empty and ist1 at 0,
    // where the previous test keeps its 1.
    QVERIFY(window.findChild<QLineEdit*>(u"sle_4"_s)->text().isEmpty());
    QCOMPARE(window.ist1(), u"0"_s);
}

void TestLeapBox::keyboard_reaches_it_after_the_day() {
    Fixture f;
    QVERIFY(ui_test::show_active(&f.window));
    // A month with a leap month is needed here: Tab passes over a disabled box.
    QVERIFY(f.pick_date(u"1987"_s, u"6"_s));
    f.list(u"ddlb_4"_s)->setFocus(Qt::TabFocusReason);
    QCOMPARE(ui_test::tab_walk(u"TT"_s), (QStringList{u"ck_1"_s, u"ddlb_1"_s}));
    // The walk before ended on ddlb_1, so one step back must land on the leap box again.
    QCOMPARE(ui_test::tab_walk(u"S"_s), QStringList{u"ck_1"_s});
    QTest::keyClick(f.leap(), Qt::Key_Space);
    QVERIFY(f.leap()->isChecked());
}

QTEST_MAIN(TestLeapBox)
#include "tst_leap_box.moc"
