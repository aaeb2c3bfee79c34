#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>

#include "tests/support/password_folder.h"
#include "tests/ui/screen_reader_events.h"
#include "tests/ui/window_test_support.h"
#include "ui/app_state.h"
#include "ui/gregorian_window.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;
using ui_test::pick;

// The Gregorian entry as a person uses it: by keyboard and mouse, with what it shows before OK
// and what OK puts into the main window.
class TestGregorianWindow : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void days_outside_the_range_data();
    void days_outside_the_range();
    void dates_typed_digit_by_digit_data();
    void dates_typed_digit_by_digit();
    void preview_data();
    void preview();
    void place_fills_the_longitude();
    void zones_by_their_chinese_names();
    void urumqi_asks_for_the_clock();
    void preview_reaches_a_screen_reader();
    void zone_found_by_part_of_its_name();
    void ok_enters_and_calculates_data();
    void ok_enters_and_calculates();
    void cancel_enters_nothing();
    void enter_in_a_field_enters_data();
    void enter_in_a_field_enters();
    void the_last_entry_comes_back();
    void zones_typed_by_their_chinese_names_data();
    void zones_typed_by_their_chinese_names();
    void true_solar_time_abroad_asks_for_the_longitude();
    void escape_from_the_zone_field();
};

namespace {
const QString kLateZi = u"注：23:00至23:59出生的，按次日的子时计算"_s;

template <typename T>
T* get(QWidget* window, const QString& name) {
    return window->findChild<T*>(name);
}

// Types into a date or time field the way a person does, section by section (a click on the
// section selects it); `sections` gives each section and where its digits stand in `text`.
void type_sections(QDateTimeEdit* field, const QString& text,
                   std::initializer_list<std::tuple<QDateTimeEdit::Section, int, int>> sections) {
    field->setFocus(Qt::TabFocusReason);
    for (const auto& [section, from, length] : sections) {
        field->setSelectedSection(section);
        ui_test::type_text(field, text.mid(from, length));
    }
}

// The day and the month go first, so a year at an end of the range never meets a day outside
// it on the way.
void type_date(QDateEdit* field, const QString& date) {
    type_sections(field, date,
                  {{QDateTimeEdit::DaySection, 8, 2},
                   {QDateTimeEdit::MonthSection, 5, 2},
                   {QDateTimeEdit::YearSection, 0, 4}});
}

void type_time(QTimeEdit* field, const QString& time) {
    type_sections(field, time,
                  {{QDateTimeEdit::HourSection, 0, 2}, {QDateTimeEdit::MinuteSection, 3, 2}});
}

// A number is typed over what the field holds.
void type_over(QAbstractSpinBox* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    ui_test::type_text(field, text);
}

struct Entry {
    QString date;        // as typed: yyyy-MM-dd
    QString time;        // HH:mm
    QString zone;        // typed over the default when not empty
    QString place;       // picked, with true solar time, when not empty
    QString clock = {};  // the clock the record used, for a place that asks
};

void fill(QWidget* window, const Entry& entry) {
    type_date(get<QDateEdit>(window, u"de_1"_s), entry.date);
    QCOMPARE(get<QDateEdit>(window, u"de_1"_s)->date(), QDate::fromString(entry.date, Qt::ISODate));
    type_time(get<QTimeEdit>(window, u"te_1"_s), entry.time);
    QCOMPARE(get<QTimeEdit>(window, u"te_1"_s)->time(), QTime::fromString(entry.time, u"HH:mm"_s));
    if (!entry.zone.isEmpty()) {
        QLineEdit* field = get<QComboBox>(window, u"cbx_zone"_s)->lineEdit();
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        ui_test::type_text(field, entry.zone);
    }
    if (!entry.place.isEmpty()) {
        auto* solar = get<QCheckBox>(window, u"ck_solar"_s);
        QTest::mouseClick(solar, Qt::LeftButton, {}, QPoint(4, solar->height() / 2));
        QVERIFY(pick(get<QComboBox>(window, u"cbx_place"_s), entry.place));
    }
    if (!entry.clock.isEmpty()) {
        for (QRadioButton* button : window->findChildren<QRadioButton*>()) {
            if (button->text() != entry.clock) continue;
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
            QVERIFY(button->isChecked());
            return;
        }
        QFAIL(qPrintable(u"no clock "_s + entry.clock));
    }
}
}  // namespace
Q_DECLARE_METATYPE(Entry)

void TestGregorianWindow::controls() {
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QCOMPARE(window.objectName(), u"w_gongli"_s);
    QCOMPARE(window.windowTitle(), u"公历输入"_s);
    auto* date = get<QDateEdit>(&window, u"de_1"_s);
    QVERIFY(date->calendarPopup());
    // Whole years, so every day of the table can be typed; the preview refuses the days outside.
    QCOMPARE(date->minimumDate(), QDate(1900, 1, 1));
    QCOMPARE(date->maximumDate(), QDate(2101, 12, 31));
    QCOMPARE(date->displayFormat(), u"yyyy-MM-dd"_s);
    QCOMPARE(get<QTimeEdit>(&window, u"te_1"_s)->displayFormat(), u"HH:mm"_s);
    auto* zone = get<QComboBox>(&window, u"cbx_zone"_s);
    QVERIFY(zone->isEditable());
    QCOMPARE(zone->currentText(), u"北京时间"_s);
    // First the zones our users are born in most, by the names they know them by, each
    // standing for its IANA id; then every IANA id, from Africa/Abidjan on.
    const QList<std::pair<QString, QString>> named{
        {u"北京时间"_s, u"Asia/Shanghai"_s},   {u"香港"_s, u"Asia/Hong_Kong"_s},
        {u"澳门"_s, u"Asia/Macau"_s},          {u"台北"_s, u"Asia/Taipei"_s},
        {u"新疆时间"_s, u"Asia/Urumqi"_s},     {u"新加坡"_s, u"Asia/Singapore"_s},
        {u"吉隆坡"_s, u"Asia/Kuala_Lumpur"_s}, {u"东京"_s, u"Asia/Tokyo"_s},
        {u"首尔"_s, u"Asia/Seoul"_s},          {u"伦敦"_s, u"Europe/London"_s},
        {u"纽约"_s, u"America/New_York"_s},    {u"洛杉矶"_s, u"America/Los_Angeles"_s},
        {u"悉尼"_s, u"Australia/Sydney"_s}};
    for (int i = 0; i < named.size(); ++i) {
        QCOMPARE(zone->itemText(i), named[i].first);
        QCOMPARE(zone->itemData(i).toString(), named[i].second);
    }
    const int first_id = zone->findText(u"Africa/Abidjan"_s);
    QVERIFY(first_id >= named.size());
    for (int i = 0; i < first_id; ++i) {
        const QString id = zone->itemData(i).toString();
        QVERIFY2(QTimeZone(id.toUtf8()).isValid(), qPrintable(id));
        QVERIFY2(!zone->itemText(i).contains(u'/'), qPrintable(zone->itemText(i)));
    }
    QVERIFY(zone->findText(u"America/New_York"_s) > first_id);
    QCOMPARE(zone->count() - first_id, int(QTimeZone::availableTimeZoneIds().size()));
    auto* solar = get<QCheckBox>(&window, u"ck_solar"_s);
    QCOMPARE(solar->text(), u"按真太阳时"_s);
    QVERIFY(!solar->isChecked());
    auto* place = get<QComboBox>(&window, u"cbx_place"_s);
    QCOMPARE(place->count(), 35);
    QCOMPARE(place->itemText(0), u"北京"_s);
    for (const QString& city : {u"乌鲁木齐"_s, u"拉萨"_s, u"香港"_s, u"澳门"_s, u"台北"_s})
        QVERIFY2(place->findText(city) >= 0, qPrintable(city));
    QCOMPARE(place->itemText(34), u"其他"_s);
    auto* longitude = get<QDoubleSpinBox>(&window, u"sb_lon"_s);
    QCOMPARE(longitude->minimum(), -180.0);
    QCOMPARE(longitude->maximum(), 180.0);
    QCOMPARE(longitude->decimals(), 2);
    QCOMPARE(longitude->value(), 116.40);
    // Only true solar time asks for the place.
    QVERIFY(!place->isEnabled());
    QVERIFY(!longitude->isEnabled());
    QCOMPARE(get<QPushButton>(&window, u"cb_ok"_s)->text(), u"确  定"_s);
    QCOMPARE(get<QPushButton>(&window, u"cb_cancel"_s)->text(), u"取  消"_s);
    QVERIFY(get<QLabel>(&window, u"st_result"_s)->text().endsWith(kLateZi));
}

void TestGregorianWindow::days_outside_the_range_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the day before the first")
        << u"1900-01-30"_s
        << u"该时刻早于农历1900年1月1日（公历1900年1月31日），超出可测算范围！"_s;
    QTest::newRow("the day after the last")
        << u"2101-01-29"_s
        << u"该时刻已是农历2101年1月1日，超出可测算范围（农历1900年1月1日至2100年12月29日）！"_s;
    QTest::newRow("the last day of the field")
        << u"2101-12-31"_s
        << u"该时刻晚于农历2100年12月29日（公历2101年1月28日），超出可测算范围！"_s;
}

// A day the table does not reach can be typed, and is refused with its reason: OK stays off.
void TestGregorianWindow::days_outside_the_range() {
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    auto* date = get<QDateEdit>(&window, u"de_1"_s);
    type_date(date, typed);
    QCOMPARE(date->date(), QDate::fromString(typed, Qt::ISODate));
    QCOMPARE(get<QLabel>(&window, u"st_result"_s)->text().split(u'\n'),
             (QStringList{refusal, kLateZi}));
    QVERIFY(!get<QPushButton>(&window, u"cb_ok"_s)->isEnabled());
}

void TestGregorianWindow::dates_typed_digit_by_digit_data() {
    QTest::addColumn<QDate>("start");  // the entry the window opens with
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("lunar");  // the preview's first line
    const QDate first(1980, 1, 1);
    QTest::newRow("19000615") << first << u"19000615"_s << u"农历1900年5月19日 午时"_s;
    QTest::newRow("19000215") << first << u"19000215"_s << u"农历1900年1月16日 午时"_s;
    QTest::newRow("19000131") << first << u"19000131"_s << u"农历1900年1月1日 午时"_s;
    QTest::newRow("21010128") << first << u"21010128"_s << u"农历2100年12月29日 午时"_s;
    QTest::newRow("a 31st before February")
        << QDate(2000, 1, 31) << u"19000215"_s << u"农历1900年1月16日 午时"_s;
    QTest::newRow("a leap day before a year without")
        << QDate(2000, 2, 29) << u"19000131"_s << u"农历1900年1月1日 午时"_s;
}

// Tab into the date field and type its eight digits: the field goes on from the year to the
// month and the day by itself, and holds the day typed, whatever it held before.
void TestGregorianWindow::dates_typed_digit_by_digit() {
    QFETCH(QDate, start);
    QFETCH(QString, digits);
    QFETCH(QString, lunar);
    QWidget main;
    varnel::engine::GregorianEntry entry;
    entry.date = start;
    varnel::ui::GregorianWindow window(&main, entry);
    QVERIFY(ui_test::show_active(&window));
    auto* date = get<QDateEdit>(&window, u"de_1"_s);
    QCOMPARE(date->date(), start);
    get<QPushButton>(&window, u"cb_cancel"_s)->setFocus(Qt::TabFocusReason);
    QCOMPARE(ui_test::tab_walk(u"T"_s), QStringList{u"de_1"_s});
    QTest::keyClicks(QApplication::focusWidget(), digits);
    QCOMPARE(date->date(), QDate::fromString(digits, u"yyyyMMdd"_s));
    QCOMPARE(get<QLabel>(&window, u"st_result"_s)->text().split(u'\n').first(), lunar);
    QVERIFY(get<QPushButton>(&window, u"cb_ok"_s)->isEnabled());
}

void TestGregorianWindow::preview_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QStringList>("shown");  // st_result, line by line
    QTest::addColumn<bool>("ok");
    QTest::newRow("summer time in Beijing")
        << Entry{u"1986-06-01"_s, u"12:30"_s, {}, {}}
        << QStringList{u"农历1986年4月24日 午时"_s, u"出生地标准时间：1986年6月1日11:30"_s, kLateZi}
        << true;
    QTest::newRow("23:00 is the next day's 子")
        << Entry{u"2000-01-01"_s, u"23:00"_s, {}, {}}
        << QStringList{u"农历1999年11月26日 子时"_s, u"出生地标准时间：2000年1月1日23:00"_s,
                       u"距亥时与子时交界不足5分钟，时辰可能是亥时或子时"_s, kLateZi}
        << true;
    QTest::newRow("first day, midnight")
        << Entry{u"1900-01-31"_s, u"00:00"_s, {}, {}}
        << QStringList{u"农历1900年1月1日 子时"_s, u"出生地标准时间：1900年1月31日0:00"_s, kLateZi}
        << true;
    QTest::newRow("last day, 亥") << Entry{u"2101-01-28"_s, u"22:30"_s, {}, {}}
                                  << QStringList{u"农历2100年12月29日 亥时"_s,
                                                 u"出生地标准时间：2101年1月28日22:30"_s, kLateZi}
                                  << true;
    QTest::newRow("last day, late 子")
        << Entry{u"2101-01-28"_s, u"23:30"_s, {}, {}}
        << QStringList{u"该时刻已是农历2101年1月1日，超出可测算范围（农历1900年1月1日至2100年12月29日）！"_s,
                       kLateZi}
        << false;
    QTest::newRow("where the old table ended, late 子")
        << Entry{u"2020-01-24"_s, u"23:30"_s, {}, {}}
        << QStringList{u"农历2020年1月1日 子时"_s, u"出生地标准时间：2020年1月24日23:30"_s, kLateZi}
        << true;
    QTest::newRow("skipped by the clocks")
        << Entry{u"1986-05-04"_s, u"02:30"_s, {}, {}}
        << QStringList{u"Asia/Shanghai的1986年5月4日2:30并不存在（时钟在此拨快），请重新输入！"_s,
                       kLateZi}
        << false;
    QTest::newRow("repeated by the clocks")
        << Entry{u"1991-09-15"_s, u"01:30"_s, {}, {}}
        << QStringList{u"农历1991年8月8日 子时"_s, u"出生地标准时间：1991年9月15日0:30"_s,
                       u"Asia/Shanghai的1991年9月15日1:30出现过两次（时钟在此拨回），按较早的一次（夏令时）计算"_s,
                       kLateZi}
        << true;
    QTest::newRow("true solar time in Lhasa")
        << Entry{u"2000-01-01"_s, u"13:30"_s, {}, u"拉萨"_s}
        << QStringList{u"农历1999年11月25日 午时"_s, u"真太阳时：2000年1月1日11:31"_s, kLateZi}
        << true;
    // Urumqi's births are noted in Beijing time or in Xinjiang time, two hours apart: the entry
    // asks which, and says which it took.
    QTest::newRow("Urumqi, clock not yet told")
        << Entry{u"2000-01-01"_s, u"13:30"_s, {}, u"乌鲁木齐"_s}
        << QStringList{u"乌鲁木齐的出生时间有按北京时间记的，也有按新疆时间记的，请选择出生记录所用的钟点"_s,
                       kLateZi}
        << false;
    QTest::newRow("Urumqi in Beijing time")
        << Entry{u"2000-01-01"_s, u"13:30"_s, {}, u"乌鲁木齐"_s, u"北京时间（UTC+8）"_s}
        << QStringList{u"农历1999年11月25日 午时"_s, u"真太阳时：2000年1月1日11:17"_s,
                       u"所用钟点：北京时间（UTC+8）"_s, kLateZi}
        << true;
    QTest::newRow("Urumqi in Xinjiang time")
        << Entry{u"2000-01-01"_s, u"13:30"_s, {}, u"乌鲁木齐"_s, u"新疆时间（UTC+6）"_s}
        << QStringList{u"农历1999年11月25日 未时"_s, u"真太阳时：2000年1月1日13:17"_s,
                       u"所用钟点：新疆时间（UTC+6）"_s, kLateZi}
        << true;
    QTest::newRow("zone by its Chinese name")
        << Entry{u"1986-06-01"_s, u"12:30"_s, u"东京"_s, {}}
        << QStringList{u"农历1986年4月24日 午时"_s, u"出生地标准时间：1986年6月1日12:30"_s, kLateZi}
        << true;
    QTest::newRow("zone by its IANA id")
        << Entry{u"1986-06-01"_s, u"12:30"_s, u"Asia/Tokyo"_s, {}}
        << QStringList{u"农历1986年4月24日 午时"_s, u"出生地标准时间：1986年6月1日12:30"_s, kLateZi}
        << true;
    QTest::newRow("unknown zone") << Entry{u"2000-01-01"_s, u"13:30"_s, u"Asia/Atlantis"_s, {}}
                                  << QStringList{u"未知的时区：Asia/Atlantis！"_s, kLateZi}
                                  << false;
}

void TestGregorianWindow::preview() {
    QFETCH(Entry, entry);
    QFETCH(QStringList, shown);
    QFETCH(bool, ok);
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    fill(&window, entry);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(get<QLabel>(&window, u"st_result"_s)->text().split(u'\n'), shown);
    QCOMPARE(get<QPushButton>(&window, u"cb_ok"_s)->isEnabled(), ok);
}

void TestGregorianWindow::place_fills_the_longitude() {
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    fill(&window, {u"1985-03-10"_s, u"12:00"_s, {}, u"香港"_s});
    if (QTest::currentTestFailed()) return;
    auto* longitude = get<QDoubleSpinBox>(&window, u"sb_lon"_s);
    QCOMPARE(longitude->value(), 114.17);
    QCOMPARE(get<QComboBox>(&window, u"cbx_zone"_s)->currentText(), u"香港"_s);
    // A longitude typed by hand belongs to no place on the list.
    type_over(longitude, u"100.50"_s);
    QCOMPARE(longitude->value(), 100.50);
    QCOMPARE(get<QComboBox>(&window, u"cbx_place"_s)->currentText(), u"其他"_s);
    QVERIFY(get<QLabel>(&window, u"st_result"_s)->text().startsWith(u"农历1985年1月19日 "_s));
}

// A name on the list is its zone; the list finds it by a part of the name too.
void TestGregorianWindow::zones_by_their_chinese_names() {
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    auto* zone = get<QComboBox>(&window, u"cbx_zone"_s);
    zone->lineEdit()->setFocus(Qt::TabFocusReason);
    zone->lineEdit()->selectAll();
    ui_test::type_text(zone->lineEdit(), u"纽约"_s);
    // New York kept summer time in 1986: 12:30 by the clock is 11:30 standard time.
    fill(&window, {u"1986-06-01"_s, u"12:30"_s, {}, {}});
    QCOMPARE(zone->currentText(), u"纽约"_s);
    QCOMPARE(get<QLabel>(&window, u"st_result"_s)->text().split(u'\n').mid(0, 2),
             (QStringList{u"农历1986年4月24日 午时"_s, u"出生地标准时间：1986年6月1日11:30"_s}));
    zone->lineEdit()->setFocus(Qt::TabFocusReason);
    zone->lineEdit()->selectAll();
    ui_test::type_text(zone->lineEdit(), u"新疆"_s);
    QTRY_VERIFY(zone->completer()->popup()->isVisible());
    QCOMPARE(zone->completer()->currentCompletion(), u"新疆时间"_s);
}

// 乌鲁木齐 gives no moment until the person says which clock the record used, whatever the order
// of the clicks; a new place, or true solar time switched off and on, asks again.
void TestGregorianWindow::urumqi_asks_for_the_clock() {
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    const QList<QRadioButton*> clocks = window.findChildren<QRadioButton*>();
    QCOMPARE(clocks.size(), 2);
    for (QRadioButton* clock : clocks) QVERIFY(!clock->isVisible());
    auto* zone = get<QComboBox>(&window, u"cbx_zone"_s);
    auto* ok = get<QPushButton>(&window, u"cb_ok"_s);
    auto* preview = get<QLabel>(&window, u"st_result"_s);
    const QString asked =
        u"乌鲁木齐的出生时间有按北京时间记的，也有按新疆时间记的，请选择出生记录所用的钟点"_s;

    fill(&window, {u"2000-01-01"_s, u"08:30"_s, {}, u"乌鲁木齐"_s});
    if (QTest::currentTestFailed()) return;
    QCOMPARE(clocks[0]->text(), u"北京时间（UTC+8）"_s);
    QCOMPARE(clocks[1]->text(), u"新疆时间（UTC+6）"_s);
    for (QRadioButton* clock : clocks) {
        QVERIFY(clock->isVisible());
        QVERIFY(!clock->isChecked());
        QCOMPARE(clock->accessibleDescription(), u"出生记录所用钟点"_s);
    }
    QVERIFY(get<QLabel>(&window, u"st_6"_s)->isVisible());
    QVERIFY(preview->text().startsWith(asked));
    QVERIFY(!ok->isEnabled());
    // The question is in the Tab order after the place, before the buttons (OK waits for it).
    get<QComboBox>(&window, u"cbx_place"_s)->setFocus(Qt::TabFocusReason);
    QCOMPARE(ui_test::tab_walk(u"TTTTSS"_s),
             (QStringList{u"sb_lon"_s, u"rb_clock_1"_s, u"cb_cancel"_s, u"de_1"_s, u"cb_cancel"_s,
                          u"rb_clock_1"_s}));

    // 8:30 in Beijing time is 6:17 by the sun in Urumqi, 卯; in Xinjiang time it is 8:17, 辰.
    QTest::mouseClick(clocks[1], Qt::LeftButton, {}, QPoint(4, clocks[1]->height() / 2));
    QCOMPARE(zone->currentText(), u"新疆时间"_s);
    QVERIFY2(preview->text().startsWith(u"农历1999年11月25日 辰时"_s), qPrintable(preview->text()));
    QVERIFY(preview->text().contains(u"所用钟点：新疆时间（UTC+6）"_s));
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(clocks[0], Qt::LeftButton, {}, QPoint(4, clocks[0]->height() / 2));
    QCOMPARE(zone->currentText(), u"北京时间"_s);
    QVERIFY2(preview->text().startsWith(u"农历1999年11月25日 卯时"_s), qPrintable(preview->text()));

    QVERIFY(pick(get<QComboBox>(&window, u"cbx_place"_s), u"北京"_s));
    for (QRadioButton* clock : clocks) QVERIFY(!clock->isVisible());
    QVERIFY(ok->isEnabled());
    QVERIFY(pick(get<QComboBox>(&window, u"cbx_place"_s), u"乌鲁木齐"_s));
    QVERIFY(preview->text().startsWith(asked));
    QVERIFY(!ok->isEnabled());
    QTest::mouseClick(clocks[1], Qt::LeftButton, {}, QPoint(4, clocks[1]->height() / 2));
    auto* solar = get<QCheckBox>(&window, u"ck_solar"_s);
    QTest::mouseClick(solar, Qt::LeftButton, {}, QPoint(4, solar->height() / 2));
    QTest::mouseClick(solar, Qt::LeftButton, {}, QPoint(4, solar->height() / 2));
    QVERIFY(preview->text().startsWith(asked));

    // A zone typed over the clock picked belongs to no place on the list, and true solar time
    // then waits for the longitude.
    QTest::mouseClick(clocks[1], Qt::LeftButton, {}, QPoint(4, clocks[1]->height() / 2));
    zone->lineEdit()->setFocus(Qt::TabFocusReason);
    zone->lineEdit()->selectAll();
    ui_test::type_text(zone->lineEdit(), u"Asia/Dhaka"_s);
    QCOMPARE(get<QComboBox>(&window, u"cbx_place"_s)->currentText(), u"其他"_s);
    for (QRadioButton* clock : clocks) QVERIFY(!clock->isVisible());
    QVERIFY(!ok->isEnabled());
    type_over(get<QDoubleSpinBox>(&window, u"sb_lon"_s), u"90.41"_s);
    QVERIFY(ok->isEnabled());
}

// The preview's name says what it is, and its description what it says, refusal or outcome; a
// listening screen reader is told of each new text once.
void TestGregorianWindow::preview_reaches_a_screen_reader() {
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    auto* preview = get<QLabel>(&window, u"st_result"_s);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(preview);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), u"换算结果"_s);
    QCOMPARE(reader->text(QAccessible::Description), preview->text());

    ui_test::ScreenReaderEvents told;
    fill(&window, {u"1986-06-01"_s, u"12:30"_s, {}, {}});
    QCOMPARE(
        reader->text(QAccessible::Description),
        (QStringList{u"农历1986年4月24日 午时"_s, u"出生地标准时间：1986年6月1日11:30"_s, kLateZi}
             .join(u'\n')));
    QVERIFY(told.count(preview, QAccessible::DescriptionChanged) > 0);

    // The longitude counts only with true solar time: a new one leaves the preview as it was,
    // and tells nothing.
    told.clear();
    get<QDoubleSpinBox>(&window, u"sb_lon"_s)->setValue(100.0);
    QCOMPARE(told.count(preview, QAccessible::DescriptionChanged), 0);

    // A refusal is read out the same way.
    fill(&window, {u"1986-05-04"_s, u"02:30"_s, {}, {}});
    QVERIFY(reader->text(QAccessible::Description)
                .startsWith(u"Asia/Shanghai的1986年5月4日2:30并不存在"_s));
    QVERIFY(told.count(preview, QAccessible::DescriptionChanged) > 0);
}

void TestGregorianWindow::zone_found_by_part_of_its_name() {
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    auto* zone = get<QComboBox>(&window, u"cbx_zone"_s);
    zone->lineEdit()->setFocus(Qt::TabFocusReason);
    zone->lineEdit()->selectAll();
    ui_test::type_text(zone->lineEdit(), u"york"_s);
    QCompleter* completer = zone->completer();
    QTRY_VERIFY(completer->popup()->isVisible());
    QCOMPARE(completer->currentCompletion(), u"America/New_York"_s);
    // In the letters of the field, not in Qt's smaller default ones.
    QCOMPARE(completer->popup()->font().pixelSize(), zone->font().pixelSize());
    QCOMPARE(completer->popup()->font().pointSizeF(), zone->font().pointSizeF());
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QCOMPARE(zone->currentText(), u"America/New_York"_s);
}

void TestGregorianWindow::ok_enters_and_calculates_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QStringList>("picks");  // year, month, day, period
    QTest::addColumn<bool>("leap");
    QTest::addColumn<QString>("line");
    QTest::newRow("summer time") << Entry{u"1986-06-01"_s, u"12:30"_s, {}, {}}
                                 << QStringList{u"1986"_s, u"4"_s, u"24"_s, u"午(11:00--12:59)"_s}
                                 << false << u"丙寅  癸巳  丙子  甲午  虎"_s;
    // Summer time: 0:30 by the clock is 23:30 of the day before, the late 子 of this day.
    QTest::newRow("leap month") << Entry{u"1987-07-28"_s, u"00:30"_s, {}, {}}
                                << QStringList{u"1987"_s, u"6"_s, u"03"_s, u"子(23:00--0:59)"_s}
                                << true << u"丁卯  丁未  戊寅  壬子  兔"_s;
    QTest::newRow("23:30, the next day's 子, in a leap month")
        << Entry{u"1984-12-06"_s, u"23:30"_s, {}, {}}
        << QStringList{u"1984"_s, u"10"_s, u"15"_s, u"子(23:00--0:59)"_s} << true
        << u"甲子  乙亥  乙亥  丙子  鼠"_s;
    QTest::newRow("first day") << Entry{u"1900-01-31"_s, u"00:30"_s, {}, {}}
                               << QStringList{u"1900"_s, u"1"_s, u"01"_s, u"子(23:00--0:59)"_s}
                               << false << u"庚子  戊寅  甲辰  甲子  鼠"_s;
    QTest::newRow("last day") << Entry{u"2101-01-28"_s, u"22:30"_s, {}, {}}
                              << QStringList{u"2100"_s, u"12"_s, u"29"_s, u"亥(21:00--22:59)"_s}
                              << false << u"庚申  己丑  乙亥  丁亥  猴"_s;
    QTest::newRow("2025, leap month 6")
        << Entry{u"2025-08-22"_s, u"12:00"_s, {}, {}}
        << QStringList{u"2025"_s, u"6"_s, u"29"_s, u"午(11:00--12:59)"_s} << true
        << u"乙巳  癸未  癸亥  戊午  蛇"_s;
}

namespace {
// The main window the entry opens over.
struct MainFixture {
    varnel::ui::AppState state;
    ui_test::RecordingPrompter prompter;
    ui_test::RecordingPrinter printer;
    test_support::PasswordFolder folder;
    varnel::ui::MainWindow main{state, prompter, printer, folder.file()};
};

// Opens the entry with cb_6, fills it in and leaves it with `key`: Enter on OK, or Escape.
// True when the key closed it.
bool through_the_entry(QWidget* main, const Entry& entry, Qt::Key key) {
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window || window->objectName() != u"w_gongli"_s) return;
        if (ui_test::show_active(window)) fill(window, entry);
        QWidget* target = window;
        if (key == Qt::Key_Return) {
            target = get<QPushButton>(window, u"cb_ok"_s);
            target->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(target, key);
        closed = !window->isVisible();
        if (!closed) window->reject();  // the test then fails, but does not hang
    });
    QTest::mouseClick(get<QPushButton>(main, u"cb_6"_s), Qt::LeftButton);
    return closed && !QApplication::activeModalWidget();
}
}  // namespace

// cb_6 opens the entry; its OK fills the lists and the leap box and calculates, as 测算 does.
void TestGregorianWindow::ok_enters_and_calculates() {
    QFETCH(Entry, entry);
    QFETCH(QStringList, picks);
    QFETCH(bool, leap);
    QFETCH(QString, line);
    MainFixture f;
    QVERIFY(ui_test::show_active(&f.main));
    QCOMPARE(get<QPushButton>(&f.main, u"cb_6"_s)->text(), u"公历输入"_s);
    QVERIFY(through_the_entry(&f.main, entry, Qt::Key_Return));
    const QStringList lists{u"ddlb_2"_s, u"ddlb_3"_s, u"ddlb_4"_s, u"ddlb_1"_s};
    for (qsizetype i = 0; i < lists.size(); ++i)
        QCOMPARE(get<QComboBox>(&f.main, lists[i])->currentText(), picks[i]);
    QCOMPARE(get<QCheckBox>(&f.main, u"ck_1"_s)->isChecked(), leap);
    QCOMPARE(get<QLineEdit>(&f.main, u"sle_4"_s)->text(), line);
    QCOMPARE(f.state.record->gy1(), picks[1]);
    QCOMPARE(f.state.record->gr1(), picks[2]);
    QCOMPARE(f.main.ist1(), u"1"_s);
    QCOMPARE(f.prompter.informed, QStringList());
}

void TestGregorianWindow::cancel_enters_nothing() {
    MainFixture f;
    QVERIFY(ui_test::show_active(&f.main));
    QVERIFY(through_the_entry(&f.main, {u"1986-06-01"_s, u"12:30"_s, {}, {}}, Qt::Key_Escape));
    QCOMPARE(get<QComboBox>(&f.main, u"ddlb_2"_s)->currentIndex(), -1);
    QVERIFY(get<QLineEdit>(&f.main, u"sle_4"_s)->text().isEmpty());
    QCOMPARE(f.main.ist1(), u"0"_s);
}

void TestGregorianWindow::enter_in_a_field_enters_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("date") << u"de_1"_s;
    QTest::newRow("time") << u"te_1"_s;
    QTest::newRow("zone") << u"cbx_zone"_s;
}

// OK is the default button: Enter in any field enters the moment and calculates.
void TestGregorianWindow::enter_in_a_field_enters() {
    QFETCH(QString, field);
    MainFixture f;
    QVERIFY(ui_test::show_active(&f.main));
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window || !ui_test::show_active(window)) return;
        fill(window, {u"1986-06-01"_s, u"12:30"_s, {}, {}});
        QWidget* target = get<QWidget>(window, field);
        if (auto* zone = qobject_cast<QComboBox*>(target)) target = zone->lineEdit();
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        closed = !window->isVisible();
        if (!closed) window->reject();
    });
    QTest::mouseClick(get<QPushButton>(&f.main, u"cb_6"_s), Qt::LeftButton);
    QVERIFY(closed);
    QCOMPARE(get<QLineEdit>(&f.main, u"sle_4"_s)->text(), u"丙寅  癸巳  丙子  甲午  虎"_s);
}

// While the program runs, the entry opens with what OK last entered; Cancel keeps that.
void TestGregorianWindow::the_last_entry_comes_back() {
    MainFixture f;
    QVERIFY(ui_test::show_active(&f.main));
    QVERIFY(
        through_the_entry(&f.main, {u"1990-03-04"_s, u"05:06"_s, u"东京"_s, {}}, Qt::Key_Return));
    QStringList shown;
    const auto look = [&shown] {
        QTimer::singleShot(0, [&shown] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!window) return;
            shown = {get<QDateEdit>(window, u"de_1"_s)->date().toString(Qt::ISODate),
                     get<QTimeEdit>(window, u"te_1"_s)->time().toString(u"HH:mm"_s),
                     get<QComboBox>(window, u"cbx_zone"_s)->currentText()};
            QTest::keyClick(window, Qt::Key_Escape);
        });
    };
    look();
    QTest::mouseClick(get<QPushButton>(&f.main, u"cb_6"_s), Qt::LeftButton);
    QCOMPARE(shown, (QStringList{u"1990-03-04"_s, u"05:06"_s, u"东京"_s}));
    QVERIFY(through_the_entry(&f.main, {u"2001-02-03"_s, u"04:05"_s, {}, {}}, Qt::Key_Escape));
    look();
    QTest::mouseClick(get<QPushButton>(&f.main, u"cb_6"_s), Qt::LeftButton);
    QCOMPARE(shown, (QStringList{u"1990-03-04"_s, u"05:06"_s, u"东京"_s}));
}

void TestGregorianWindow::zones_typed_by_their_chinese_names_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("zone");
    QTest::newRow("新疆时间") << u"新疆时间"_s << u"Asia/Urumqi"_s;
    QTest::newRow("乌鲁木齐") << u"乌鲁木齐"_s << u"Asia/Urumqi"_s;
    QTest::newRow("a city on Beijing time") << u"成都"_s << u"Asia/Shanghai"_s;
    QTest::newRow("an IANA id in small letters") << u"asia/tokyo"_s << u"Asia/Tokyo"_s;
}

// A zone typed by a name the list or the places know is that zone, whatever the list offers on
// the way; Enter then enters it.
void TestGregorianWindow::zones_typed_by_their_chinese_names() {
    QFETCH(QString, typed);
    QFETCH(QString, zone);
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    QLineEdit* field = get<QComboBox>(&window, u"cbx_zone"_s)->lineEdit();
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    ui_test::type_text(field, typed);
    QCOMPARE(window.moment().zone, zone);
    QVERIFY2(get<QPushButton>(&window, u"cb_ok"_s)->isEnabled(),
             qPrintable(get<QLabel>(&window, u"st_result"_s)->text()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (window.isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(window.moment().zone, zone);
}

// True solar time for a zone no listed place keeps leaves 北京 for 其他 and asks for the
// longitude, which a western one gives by its minus sign and shows by its side.
void TestGregorianWindow::true_solar_time_abroad_asks_for_the_longitude() {
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    auto* place = get<QComboBox>(&window, u"cbx_place"_s);
    auto* longitude = get<QDoubleSpinBox>(&window, u"sb_lon"_s);
    auto* preview = get<QLabel>(&window, u"st_result"_s);
    auto* ok = get<QPushButton>(&window, u"cb_ok"_s);
    fill(&window, {u"1986-06-01"_s, u"12:30"_s, u"纽约"_s, {}});
    auto* solar = get<QCheckBox>(&window, u"ck_solar"_s);
    QTest::mouseClick(solar, Qt::LeftButton, {}, QPoint(4, solar->height() / 2));
    QCOMPARE(place->currentText(), u"其他"_s);
    QVERIFY(longitude->text().isEmpty());
    QCOMPARE(preview->text().split(u'\n').first(),
             u"纽约不是列表中出生地的时区，按真太阳时须填写出生地的经度（西经可填负数）"_s);
    QVERIFY(!ok->isEnabled());

    type_over(longitude, u"-74"_s);
    QVERIFY(ok->isEnabled());
    QVERIFY2(preview->text().startsWith(u"农历1986年4月24日 午时\n真太阳时：1986年6月1日11:36"_s),
             qPrintable(preview->text()));
    QTest::keyClick(longitude, Qt::Key_Tab);
    QCOMPARE(longitude->text(), u"西经 74.00"_s);
    QCOMPARE(window.moment().longitude, std::optional(-74.0));

    // A zone that a place keeps brings the place back, with its longitude.
    QLineEdit* zone = get<QComboBox>(&window, u"cbx_zone"_s)->lineEdit();
    zone->setFocus(Qt::TabFocusReason);
    zone->selectAll();
    ui_test::type_text(zone, u"Asia/Hong_Kong"_s);
    QCOMPARE(place->currentText(), u"其他"_s);  // the longitude typed is the person's own
    QVERIFY(pick(place, u"香港"_s));
    QCOMPARE(longitude->text(), u"东经 114.17"_s);
    QCOMPARE(get<QComboBox>(&window, u"cbx_zone"_s)->currentText(), u"香港"_s);
}

// Esc closes the entry from the zone field too: the first closes the zones offered, if shown.
void TestGregorianWindow::escape_from_the_zone_field() {
    QWidget main;
    varnel::ui::GregorianWindow window(&main);
    QVERIFY(ui_test::show_active(&window));
    auto* zone = get<QComboBox>(&window, u"cbx_zone"_s);
    zone->lineEdit()->setFocus(Qt::TabFocusReason);
    zone->lineEdit()->selectAll();
    ui_test::type_text(zone->lineEdit(), u"新"_s);
    QTRY_VERIFY(zone->completer()->popup()->isVisible());
    QTest::keyClick(zone->completer()->popup(), Qt::Key_Escape);
    QVERIFY(!zone->completer()->popup()->isVisible());
    QVERIFY(window.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestGregorianWindow)
#include "tst_gregorian_window.moc"
