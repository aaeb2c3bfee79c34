// 反查 as a person uses it: four pillars typed and Enter, the stretches listed, one picked by the
// keys, and 公历输入 opened on it from the main window.
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>

#include "program_windows.h"
#include "ui/main_window.h"
#include "ui/pillar_lookup_dialog.h"
#include "window_test_support.h"

using namespace Qt::StringLiterals;
using namespace varnel;

namespace {
// Reads the rows from top to bottom, so a comparison with the result checks order as well as text.
// An empty list gives an empty QStringList, the value the rows with no stretches expect.
QStringList items_of(QListWidget* list) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row) items.append(list->item(row)->text());
    return items;
}

// Runs `inside` on the modal window named `name` once it is up, however many windows open
// before it.
void when_modal(const QString& name, std::function<void(QWidget*)> inside, int tries = 200) {
    // A timer does the looking because a modal window can hold up the test function that opened
    // it. The lambda copies name and inside, since when_modal has returned by the time it fires.
    // With the default 200 tries it looks up to 201 times, 10 ms apart, so for about two seconds.
    QTimer::singleShot(10, [=] {
        QWidget* window = QApplication::activeModalWidget();
        if (window && window->objectName() == name)
            inside(window);
        else if (tries > 0)
            when_modal(name, inside, tries - 1);
    });
}
}  // namespace

class TestPillarLookup : public QObject {
    Q_OBJECT
private slots:
    void typed_and_entered_data();
    void typed_and_entered();
    void picked_fills_the_gregorian_entry();
};

void TestPillarLookup::typed_and_entered_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stretches");
    // Two stretches fill the whole double hour from 15:00 to 17:00. The third begins at 16:27,
    // when 立春 brings in 甲辰 and 丙寅, so just 33 minutes of it remain.
    QTest::newRow("cut by 立春") << u"甲辰 丙寅 戊戌 庚申"_s
                                 << u"共3段（北京时间，起含止不含），选一段填入公历输入："_s
                                 << QStringList{u"1904-03-05T15:00 1904-03-05T17:00"_s,
                                                u"1964-02-19T15:00 1964-02-19T17:00"_s,
                                                u"2024-02-04T16:27 2024-02-04T17:00"_s};
    // From here on the message alone explains the outcome and the list stays empty, which also
    // means cb_fill must be disabled.
    QTest::newRow("cannot stand together")
        << u"甲辰 戊寅 戊戌 庚申"_s << u"月柱戊寅与年柱甲辰不相配：甲年的寅月是丙寅"_s
        << QStringList{};
    QTest::newRow("none in the range")
        << u"甲子 丙寅 甲寅 甲子"_s << u"1900至2100年间没有这样的八字"_s << QStringList{};
    QTest::newRow("not four pillars")
        << u"甲辰 丙寅"_s << u"请按年、月、日、时输入四柱，以空格分隔，如“甲辰 丙寅 戊戌 庚申”。"_s
        << QStringList{};
}

void TestPillarLookup::typed_and_entered() {
    QFETCH(QString, typed);
    QFETCH(QStringList, stretches);
    ui::PillarLookupDialog dialog(engine::Conventions{});
    QVERIFY(ui_test::show_active(&dialog));
    QCOMPARE(ui_test::focus_name(), u"sle_pillars"_s);
    ui_test::type_text(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter in a QDialog can press a default button, so this shows that the key ran the lookup
    // without closing the window.
    QVERIFY(dialog.isVisible());
    QTEST(dialog.findChild<QLabel*>(u"st_message"_s)->text(), "message");
    auto* list = dialog.findChild<QListWidget*>(u"lb_stretches"_s);
    QCOMPARE(items_of(list), stretches);
    QCOMPARE(dialog.findChild<QPushButton*>(u"cb_fill"_s)->isEnabled(), !stretches.isEmpty());
}

// The last of the three, by End and Enter, opens 公历输入 on 2024-02-04 16:27, whose OK charts it.
void TestPillarLookup::picked_fills_the_gregorian_entry() {
    ui_test::ProgramWindows windows;
    ui::MainWindow* main = windows.main();
    QVERIFY(ui_test::show_active(main));
    QDate date;
    QTime time;
    // Both watchers are set before the click that starts the chain, because the click may not
    // return until the windows have closed. The second counts its tries from now too, so its two
    // seconds include the time spent in w_fancha.
    when_modal(u"w_fancha"_s, [](QWidget* lookup) {
        auto* line = lookup->findChild<QLineEdit*>(u"sle_pillars"_s);
        ui_test::type_text(line, u"甲辰 丙寅 戊戌 庚申"_s);
        QTest::keyClick(line, Qt::Key_Return);
        auto* list = lookup->findChild<QListWidget*>(u"lb_stretches"_s);
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
    });
    // The values are read before OK is clicked, while the window is surely still there, and go by
    // reference to the comparisons below.
    when_modal(u"w_gongli"_s, [&](QWidget* gregorian) {
        date = gregorian->findChild<QDateEdit*>(u"de_1"_s)->date();
        time = gregorian->findChild<QTimeEdit*>(u"te_1"_s)->time();
        gregorian->findChild<QPushButton*>(u"cb_ok"_s)->click();
    });
    QTest::mouseClick(main->findChild<QPushButton*>(u"cb_fancha"_s), Qt::LeftButton);
    QCOMPARE(date, QDate(2024, 2, 4));
    QCOMPARE(time, QTime(16, 27));
    // The main window's chart goes by the lunar calendar: before the new year, 癸卯.
    QCOMPARE(main->findChild<QLineEdit*>(u"sle_4"_s)->text(), u"癸卯  乙丑  戊戌  庚申  兔"_s);
}

QTEST_MAIN(TestPillarLookup)
#include "tst_pillar_lookup.moc"
