#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "program_windows.h"
#include "ui/main_window.h"
#include "ui/units.h"
#include "window_test_support.h"

using namespace Qt::StringLiterals;
using varnel::ui::Units;

// Every window fits the screen it opens on, whatever that screen's size and scale: ctest runs
// this program once for each screen in tests/screens, some with QT_SCALE_FACTOR=2.
class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void windows_lie_on_the_screen_data();
    void windows_lie_on_the_screen();
    void texts_fit_their_boxes_data();
    void texts_fit_their_boxes();
    void lists_open_to_their_heights_data();
    void lists_open_to_their_heights();
};

namespace {
// Each window with its size in layout units.
void every_window() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("table");
    const QList<QSize> tables{{3214, 1780}, {2569, 1516}, {1541, 764},  {2048, 2100},
                              {2510, 1584}, {1696, 1112}, {2100, 1720}, {3000, 1930},
                              {2000, 1500}, {2000, 1400}, {3200, 1700}, {2000, 900}};
    const QStringList names = ui_test::ProgramWindows::names();
    // A window added to the program's list needs its table size here too.
    QCOMPARE(tables.size(), names.size());
    for (qsizetype i = 0; i < tables.size(); ++i)
        QTest::newRow(qPrintable(names[i])) << names[i] << tables[i];
}

QString describe(const QRect& r) {
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
}  // namespace

void TestScreenFit::windows_lie_on_the_screen_data() { every_window(); }

void TestScreenFit::windows_lie_on_the_screen() {
    QFETCH(QString, name);
    QFETCH(QSize, table);
    ui_test::ProgramWindows windows;
    QWidget* window = windows.window(name);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect room = window->screen()->availableGeometry();
    QVERIFY2(room.contains(window->frameGeometry()),
             qPrintable(describe(window->frameGeometry()) + u" on "_s + describe(room)));

    // Where the screen has room, the window keeps its usual size; else it shrinks, keeping its
    // proportions up to the rounding of each side.
    const QSize usual(varnel::ui::units(table.width()), varnel::ui::units(table.height()));
    if (room.width() >= 1920 && room.height() >= 1080)
        QCOMPARE(window->size(), usual);
    else
        QVERIFY2(window->width() < usual.width() && window->height() < usual.height(),
                 qPrintable(describe(window->geometry())));
    const int skew = window->width() * table.height() - window->height() * table.width();
    QVERIFY2(std::abs(skew) <= (table.width() + table.height()) / 2,
             qPrintable(describe(window->geometry())));
}

void TestScreenFit::texts_fit_their_boxes_data() { every_window(); }

void TestScreenFit::texts_fit_their_boxes() {
    QFETCH(QString, name);
    ui_test::ProgramWindows windows;
    QWidget* window = windows.window(name);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList faults = ui_test::texts_that_do_not_fit(window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

void TestScreenFit::lists_open_to_their_heights_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("open_height");  // layout units, box and list together
    QTest::newRow("year") << u"ddlb_2"_s << 804;
    QTest::newRow("month") << u"ddlb_3"_s << 808;
    QTest::newRow("day") << u"ddlb_4"_s << 796;
    QTest::newRow("period") << u"ddlb_1"_s << 640;
}

void TestScreenFit::lists_open_to_their_heights() {
    QFETCH(QString, list);
    QFETCH(int, open_height);
    ui_test::ProgramWindows windows;
    QWidget* main = windows.main();
    QVERIFY(ui_test::show_active(main));
    auto* box = main->findChild<QComboBox*>(list);
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* view = box->view();
    QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }));
    QWidget* popup = view->window();

    const int expected = Units::of(main)(open_height) - box->height();
    QCOMPARE(popup->height(), expected);
    // It drops from the box, all of it on the screen, and scrolls where its items need more.
    const int box_bottom = box->mapToGlobal(QPoint(0, box->height())).y();
    QVERIFY2(std::abs(popup->y() - box_bottom) <= 1,
             qPrintable(describe(popup->geometry()) + u" under "_s + QString::number(box_bottom)));
    QVERIFY(main->screen()->availableGeometry().contains(popup->frameGeometry()));
    const int needed = box->count() * view->sizeHintForRow(0);
    QCOMPARE(view->verticalScrollBar()->isVisible(), needed > view->viewport()->height());
    box->hidePopup();
}

QTEST_MAIN(TestScreenFit)
#include "tst_screen_fit.moc"
