#include "ui/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "engine/picks.h"
#include "engine/record.h"
#include "engine/vocabulary.h"
#include "ui/analysis_window.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/pick_list.h"
#include "ui/prompter.h"
#include "ui/units.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"Marenthe"_s;
// The banner only decorates the window.
const QString kSlogan = u"知命理 · 明八字 · 趋吉避凶"_s;
const QString kPickDate = u"请选择出生年月日："_s;
const QString kYear = u"年"_s;
const QString kMonth = u"月"_s;
const QString kDay = u"日"_s;
const QString kLeap = u"闰月"_s;
const QString kLunarNote =
    u"（说明：出生年月日为农历，请输入正确的农历日期）,关于闰月：因农历的闰月是不计干支的，一般采用本月的干支（如闰8月就用8月），也有用下一个月代替的。"_s;
const QString kPickTime = u"请选择出生时间："_s;
const QString kPeriodNote = u"（说明：时辰后面为对应的现代点钟）"_s;
const QString kResultCaption = u"年柱  月柱  日柱  时柱  生肖"_s;
const QString kPillarsNote = u"（说明：年柱、月柱、日柱、时柱合称八字）"_s;
const QString kCalculate = u"测    算"_s;
const QString kDetails = u"详    解"_s;
const QString kSettings = u"   设 置 密 码    "_s;
const QString kGregorian = u"公历输入"_s;
const QString kInstructions = u"说    明"_s;
const QString kAbout = u"关    于"_s;
const QString kExit = u"退    出"_s;
const QString kCalculateFirst = u"请先进行测算！"_s;
const QString kClockFormat = u"yyyy年MM月dd日HH:mm:ss"_s;

// What a screen reader says for the window and the controls whose labels do not name them.
const QString kDescription = u"选择农历出生年月日和时辰，测算八字；F1 打开说明"_s;
const QString kYearName = u"年份"_s;
const QString kMonthName = u"月份"_s;
const QString kDayName = u"日期"_s;
const QString kPeriodName = u"时辰"_s;
const QString kResultName = u"测算结果"_s;
const QString kClockDescription = u"当前时间"_s;

QStringList numbered(int first, int last, int width) {
    QStringList items;
    for (int n = first; n <= last; ++n) items << u"%1"_s.arg(n, width, 10, QLatin1Char('0'));
    return items;
}

QLabel* banner(QWidget* parent, const QString& name, const QString& text, int x, int y, int width,
               int height) {
    QLabel* l = static_label(parent, name, text, Face{24}, x, y, width, height);
    paint(l, kYellow, kTeal);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}
}  // namespace

MainWindow::MainWindow(AppState& state, Prompter& prompter, ReportPrinter& printer,
                       access::PasswordFile passwords, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      state_(state),
      prompter_(prompter),
      printer_(printer),
      passwords_(std::move(passwords)) {
    set_up_main_window(this, u"mian"_s, kTitle, 251, 320, kMainWindowUnits.width(),
                       kMainWindowUnits.height());
    setAccessibleDescription(kDescription);
    build_controls();
    set_keyboard_order();
    name_for_screen_readers();
    ddlb_2->setFocus();

    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &MainWindow::tick);
    connect(cb_2, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(cb_4, &QPushButton::clicked, this, &MainWindow::show_details);
    connect(cb_7, &QPushButton::clicked, this, &MainWindow::open_settings);
    connect(cb_6, &QPushButton::clicked, this, &MainWindow::open_gregorian);
    connect(ddlb_2, &QComboBox::currentIndexChanged, this, &MainWindow::update_leap_box);
    connect(ddlb_3, &QComboBox::currentIndexChanged, this, &MainWindow::update_leap_box);
    connect(cb_1, &QPushButton::clicked, this, &MainWindow::open_instructions);
    connect(cb_3, &QPushButton::clicked, this, &MainWindow::open_about);
    connect(cb_5, &QPushButton::clicked, this, &QWidget::close);
    // The standard help key opens the instructions, as their button does.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, cb_1,
            &QPushButton::click);
}

void MainWindow::build_controls() {
    const Face bold{12, true};
    const Face note{10, false, true};

    st_9 = banner(this, u"st_9"_s, kSlogan, 0, 60, 3223, 148);
    st_9->setAlignment(Qt::AlignCenter);
    st_11 = static_label(this, u"st_11"_s, QString(), bold, 805, 236, 1467, 88);
    st_1 = static_label(this, u"st_1"_s, kPickDate, bold, 101, 468, 763, 96);
    ddlb_2 = new PickList(this, u"ddlb_2"_s, numbered(1920, 2019, 4), 786, 448, 471, 804);
    st_2 = static_label(this, u"st_2"_s, kYear, bold, 1294, 468, 110, 96);
    ddlb_3 = new PickList(this, u"ddlb_3"_s, numbered(1, 12, 1), 1422, 448, 270, 808);
    st_3 = static_label(this, u"st_3"_s, kMonth, bold, 1723, 468, 96, 76);
    ddlb_4 = new PickList(this, u"ddlb_4"_s, numbered(1, 30, 2), 1870, 448, 279, 796);
    st_4 = static_label(this, u"st_4"_s, kDay, bold, 2208, 468, 133, 96);
    // In the free space between the day's label and the button column.
    ck_1 = new QCheckBox(kLeap, this);
    ck_1->setObjectName(u"ck_1"_s);
    set_font(ck_1, bold);
    place(ck_1, 2350, 468, 210, 96);
    ck_1->setEnabled(false);
    st_7 = static_label(this, u"st_7"_s, kLunarNote, note, 105, 592, 2167, 156);
    st_7->setWordWrap(true);
    st_5 = static_label(this, u"st_5"_s, kPickTime, bold, 101, 836, 681, 88);
    ddlb_1 = new PickList(this, u"ddlb_1"_s, engine::period_items(), 745, 824, 841, 640);
    st_8 = static_label(this, u"st_8"_s, kPeriodNote, note, 178, 976, 1294, 76);
    st_6 = banner(this, u"st_6"_s, kResultCaption, 101, 1120, 1806, 176);

    sle_4 = new QLineEdit(this);
    sle_4->setObjectName(u"sle_4"_s);
    set_font(sle_4, Face{24});
    paint(sle_4, kNavy, kLightBlue);
    stop_at_right_edge(sle_4);
    place(sle_4, 101, 1304, 1806, 200);

    st_10 = static_label(this, u"st_10"_s, kPillarsNote, note, 178, 1544, 1271, 84);

    cb_2 = push_button(this, u"cb_2"_s, kCalculate, 2565, 448, 471, 116);
    cb_4 = push_button(this, u"cb_4"_s, kDetails, 2565, 612, 471, 108);
    cb_7 = push_button(this, u"cb_7"_s, kSettings, 2565, 768, 471, 108);
    // Halfway between cb_7 and cb_1, with the column's gap above and below it.
    cb_6 = push_button(this, u"cb_6"_s, kGregorian, 2565, 924, 471, 108);
    cb_1 = push_button(this, u"cb_1"_s, kInstructions, 2565, 1080, 471, 108);
    cb_3 = push_button(this, u"cb_3"_s, kAbout, 2565, 1236, 471, 108);
    cb_5 = push_button(this, u"cb_5"_s, kExit, 2565, 1392, 471, 108);
}

void MainWindow::name_for_screen_readers() {
    ddlb_2->setAccessibleName(kYearName);
    ddlb_3->setAccessibleName(kMonthName);
    ddlb_4->setAccessibleName(kDayName);
    ddlb_1->setAccessibleName(kPeriodName);
    sle_4->setAccessibleName(kResultName);
    st_11->setAccessibleDescription(kClockDescription);
    // The captions before the first date list, the period list and the result field.
    st_1->setBuddy(ddlb_2);
    st_5->setBuddy(ddlb_1);
    st_6->setBuddy(sle_4);
}

void MainWindow::set_keyboard_order() {
    const QList<QWidget*> order{ddlb_2, ddlb_3, ddlb_1, cb_2, cb_6, cb_4, cb_7,
                                ddlb_4, ck_1,   sle_4,  cb_5, cb_3, cb_1};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!clock_.isActive()) clock_.start();
}

void MainWindow::tick() { st_11->setText(QDateTime::currentDateTime().toString(kClockFormat)); }

void MainWindow::calculate() {
    const engine::PickedBirth picked =
        engine::birth_from_lists(ddlb_2->currentText(), ddlb_3->currentText(),
                                 ddlb_4->currentText(), ddlb_1->currentText(), ck_1->isChecked());
    if (!picked.ok()) {
        prompter_.inform(this, picked.message);
        return;
    }
    const engine::CalculationRecord record = engine::calculation_of(picked.birth);
    sle_4->setText(engine::result_line(record.chart));
    state_.record = record;
    ist1_ = u"1"_s;
}

void MainWindow::update_leap_box() {
    ck_1->setChecked(false);
    ck_1->setEnabled(engine::leap_month_offered(ddlb_2->currentText(), ddlb_3->currentText()));
}

void MainWindow::enter(const engine::LunarBirth& birth) {
    ddlb_2->setCurrentIndex(ddlb_2->findText(engine::year_text(birth)));
    ddlb_3->setCurrentIndex(ddlb_3->findText(engine::month_text(birth)));
    ck_1->setChecked(birth.date.leap);
    ddlb_4->setCurrentIndex(ddlb_4->findText(engine::day_text(birth)));
    ddlb_1->setCurrentIndex(ddlb_1->findText(engine::period_item(birth)));
    calculate();
}

void MainWindow::show_details() {
    if (ist1_ == u"0"_s) {
        prompter_.inform(this, kCalculateFirst);
        return;
    }
    AnalysisWindow window(state_, prompter_, printer_, this);
    window.exec();
}
}  // namespace varnel::ui
