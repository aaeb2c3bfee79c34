// 专业排盘's conventions as a person switches them, by the keys, with the line that says what
// changed, and the marked line of the other chart near an edge, on screen and on its paper.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "document/chart_paper.h"
#include "ui/app_state.h"
#include "ui/chart_defaults.h"
#include "ui/settings_window.h"
#include "ui/solar_term_chart_window.h"
#include "window_test_support.h"

using namespace Qt::StringLiterals;
using namespace varnel;

Q_DECLARE_METATYPE(engine::Conventions)

namespace {
engine::BirthMoment beijing(const QString& at) {
    const QDateTime moment = QDateTime::fromString(at, Qt::ISODate);
    return {moment.date(), moment.time(), u"Asia/Shanghai"_s, std::nullopt};
}

QString label_text(QWidget* window, const QString& name) {
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : u"(none)"_s;
}
}  // namespace

class TestChartConventionsWindow : public QObject {
    Q_OBJECT
private slots:
    void switch_says_what_changed_data();
    void switch_says_what_changed();
    void starts_by_the_conventions_given();
    void rules_follow_the_count();
    void other_chart_near_an_edge_data();
    void other_chart_near_an_edge();
    void settings_keep_the_default();
};

// 1990-03-12 23:30, a man: 晚子时 keeps the 12th's 丙子 where 23:00换日 takes the 13th's 丁丑, and
// the count by dates and 时辰 starts the luck eleven days later. At noon the 子时 rule changes
// nothing.
void TestChartConventionsWindow::switch_says_what_changed_data() {
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("day_branch");
    QTest::newRow("子时 at 23:30")
        << u"1990-03-12T23:30"_s << u"cbx_zi_hour"_s << u"按晚子时：日柱 丁丑 → 丙子"_s << u"子"_s;
    QTest::newRow("起运 at 23:30")
        << u"1990-03-12T23:30"_s << u"cbx_qiyun"_s
        << u"起运按日与时辰折算：交运 1997-12-31 13:30 → 1998-01-11 23:30"_s << u"丑"_s;
    QTest::newRow("子时 at noon") << u"1990-03-12T12:00"_s << u"cbx_zi_hour"_s
                                  << u"两种算法结果相同"_s << u"子"_s;
}

void TestChartConventionsWindow::switch_says_what_changed() {
    QFETCH(QString, born);
    QFETCH(QString, list);
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex = engine::Sex::Male;
    ui::SolarTermChartWindow window(beijing(born), sex, prompter, nullptr);
    QVERIFY(ui_test::show_active(&window));
    QSignalSpy switched(&window, &ui::SolarTermChartWindow::conventions_switched);
    QCOMPARE(label_text(&window, u"st_switch"_s), QString());

    auto* picker = window.findChild<QComboBox*>(list);
    QVERIFY(picker);
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Down);
    QTEST(label_text(&window, u"st_switch"_s), "line");
    QCOMPARE(switched.size(), 1);
    // The day's branch as the window shows it now (row 3 is the branches, column 3 the day).
    QTEST(label_text(&window, u"st_cell_3_3"_s), "day_branch");
    QVERIFY(window.paper().conventions != engine::Conventions{});

    // Back again: the chart is as it first was.
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(window.conventions(), engine::Conventions{});
    QCOMPARE(switched.size(), 2);
}

void TestChartConventionsWindow::starts_by_the_conventions_given() {
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex;
    ui::SolarTermChartWindow window(beijing(u"1990-03-12T23:30"_s), sex, prompter, nullptr);
    window.use_conventions({engine::ZiHour::SameDay, engine::QiYun::Days});
    QVERIFY(ui_test::show_active(&window));
    QCOMPARE(window.findChild<QComboBox*>(u"cbx_zi_hour"_s)->currentText(), u"晚子时"_s);
    QCOMPARE(window.findChild<QComboBox*>(u"cbx_qiyun"_s)->currentText(), u"按日与时辰折算"_s);
    QCOMPARE(label_text(&window, u"st_cell_2_3"_s), u"丙"_s);
    QVERIFY(
        document::chart_lines(window.paper()).contains(u"子时：晚子时　起运：按日与时辰折算"_s));
}

// The rules in short beside the 节 and the start, in full in the tooltip and to a screen reader;
// switched to the count by days, they name that count.
void TestChartConventionsWindow::rules_follow_the_count() {
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex = engine::Sex::Male;
    ui::SolarTermChartWindow window(beijing(u"1990-03-12T12:00"_s), sex, prompter, nullptr);
    QVERIFY(ui_test::show_active(&window));
    const QString rounding =
        u"每个节气的时刻按北京时间取到最近的一分钟；在节气那一分钟内出生的，算在节气之后。"_s;
    const QString by_minutes =
        u"起运的岁数由出生时刻与所取的节相隔多久折算：三天折一年，一天折四个月，两小时折十天，"
        u"算到分钟。\n"_s +
        rounding;
    auto* line = window.findChild<QLabel*>(u"st_rules"_s);
    QVERIFY(line);
    QCOMPARE(line->text(), u"起运三天折一年，节气时刻取到分钟"_s);
    QCOMPARE(line->toolTip(), by_minutes);
    QCOMPARE(line->accessibleName(), by_minutes);

    auto* count = window.findChild<QComboBox*>(u"cbx_qiyun"_s);
    count->setFocus();
    QTest::keyClick(count, Qt::Key_Down);
    const QString by_days =
        u"起运的岁数按北京时间的日期与时辰，相隔的整日三天折一年、一天折四个月，"
        u"时辰一个折十天。\n"_s +
        rounding;
    QCOMPARE(line->toolTip(), by_days);
    QCOMPARE(line->accessibleName(), by_days);
}

// 立春 2024 at 16:27: three minutes after it the chart names the one before; eleven after, none.
void TestChartConventionsWindow::other_chart_near_an_edge_data() {
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("line");
    QTest::newRow("near 立春") << u"2024-02-04T16:30"_s
                               << u"【另一八字】出生时间若早于 2024-02-04 16:27，八字为 癸卯 乙丑 "
                                  u"戊戌 庚申"_s;
    QTest::newRow("far from it") << u"2024-02-04T16:38"_s << QString();
    QTest::newRow("a 时辰's edge and the 子时 rule")
        << u"2024-02-04T23:05"_s
        << u"【另一八字】出生时间若早于 2024-02-04 23:00，八字为 甲辰 丙寅 戊戌 "
           u"癸亥　【另一八字】若按晚子时，八字为 "
           u"甲辰 丙寅 戊戌 甲子"_s;
}

void TestChartConventionsWindow::other_chart_near_an_edge() {
    QFETCH(QString, born);
    QFETCH(QString, line);
    ui_test::RecordingPrompter prompter;
    std::optional<engine::Sex> sex;
    ui::SolarTermChartWindow window(beijing(born), sex, prompter, nullptr);
    QVERIFY(ui_test::show_active(&window));
    auto* shown = window.findChild<QLabel*>(u"st_alternatives"_s);
    QCOMPARE(shown->text(), line);
    // Two of them, side by side, still fit their line's room.
    QVERIFY(shown->heightForWidth(shown->width()) <= shown->height());
    const QStringList lines = document::chart_lines(window.paper());
    if (line.isEmpty()) QVERIFY(lines.filter(u"【另一八字】"_s).isEmpty());
    // On paper each has a line of its own.
    for (const engine::Alternative& alternative : window.paper().alternatives)
        QVERIFY(lines.contains(u"【另一八字】"_s + alternative.note));
    QCOMPARE(lines.filter(u"【另一八字】"_s).join(u"　"_s), line);
}

// Alt+3 opens the 子时 list of the settings window; Down and Enter pick 晚子时, which the data
// folder keeps for the next opening and for new charts.
void TestChartConventionsWindow::settings_keep_the_default() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ui::AppState state;
    ui_test::RecordingPrompter prompter;
    {
        ui::SettingsWindow window(state, prompter, folder.filePath(u"data1.txt"_s));
        QVERIFY(ui_test::show_active(&window));
        auto* list = window.findChild<QComboBox*>(u"cbx_zi_hour"_s);
        QCOMPARE(list->currentText(), u"23:00换日"_s);
        QTest::keyClick(&window, Qt::Key_3, Qt::AltModifier);
        QAbstractItemView* items = list->view();
        QTRY_VERIFY(items->isVisible());
        QTest::keyClick(items, Qt::Key_Down);
        QTest::keyClick(items, Qt::Key_Return);
        QTRY_COMPARE(list->currentText(), u"晚子时"_s);
    }
    QVERIFY(QFile::exists(folder.filePath(u"settings.ini"_s)));
    QCOMPARE(ui::default_conventions(folder.path()),
             (engine::Conventions{engine::ZiHour::SameDay, engine::QiYun::Minutes}));
    ui::SettingsWindow again(state, prompter, folder.filePath(u"data1.txt"_s));
    QCOMPARE(again.findChild<QComboBox*>(u"cbx_zi_hour"_s)->currentText(), u"晚子时"_s);
    QCOMPARE(prompter.informed, QStringList());
}

QTEST_MAIN(TestChartConventionsWindow)
#include "tst_chart_conventions_window.moc"
