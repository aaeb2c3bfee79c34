#include "ui/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include "cases/library.h"
#include "engine/calendar/lunar_table.h"
#include "engine/calendar/moment.h"
#include "engine/calendar/vocabulary.h"
#include "engine/lunar_chart/picks.h"
#include "engine/lunar_chart/record.h"
#include "ui/analysis_window.h"
#include "ui/chart_defaults.h"
#include "ui/clock.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/pick_list.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"
#include "ui/save_case_dialog.h"
#include "ui/solar_term_chart_window.h"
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
const QString kSaveCase = u"保存命例"_s;
const QString kCases = u"命例库"_s;
const QString kSolarTermChart = u"排  盘"_s;
const QString kLookup = u"反  查"_s;
const QString kCalculateFirst = u"请先进行测算！"_s;
const QString kCaseSaved = u"已保存命例“%1”"_s;

// What a screen reader says for the window and the controls whose labels do not name them.
const QString kDescription = u"选择农历出生年月日和时辰，测算八字；F1 打开说明"_s;
const QString kYearName = u"年份"_s;
const QString kMonthName = u"月份"_s;
const QString kDayName = u"日期"_s;
const QString kPeriodName = u"时辰"_s;
const QString kResultName = u"测算结果"_s;
const QString kClockDescription = u"当前时间"_s;

// Both ends are included and short numbers are padded with zeros: (1, 30, 2) gives "01" to "30",
// (1, 12, 1) gives "1" to "12". These texts are what calculate() hands to the engine and what
// enter() looks up, so the padding must match the engine's own year, month and day texts.
QStringList numbered(int first, int last, int width) {
    QStringList items;
    for (int n = first; n <= last; ++n) items << u"%1"_s.arg(n, width, 10, QLatin1Char('0'));
    return items;
}

// Every year of the lunar table, four digits each.
QStringList year_items() { return numbered(engine::kFirstLunarYear, engine::kLastLunarYear, 4); }

QLabel* banner(QWidget* parent, const QString& name, const QString& text, int x, int y, int width,
               int height) {
    QLabel* l = static_label(parent, name, text, Face{24}, x, y, width, height);
    // Painting comes after static_label(), which writes the label's palette itself; the other way
    // round is not possible, and a banner is disabled, so it shows the disabled colours that
    // paint() sets.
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
    year_list_->setFocus();

    clock_ = new Clock(clock_face_, this);
    connect(calculate_button_, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(details_button_, &QPushButton::clicked, this, &MainWindow::show_details);
    connect(settings_button_, &QPushButton::clicked, this, &MainWindow::open_settings);
    connect(gregorian_button_, &QPushButton::clicked, this, &MainWindow::open_gregorian);
    connect(year_list_, &QComboBox::currentIndexChanged, this, &MainWindow::update_leap_box);
    connect(month_list_, &QComboBox::currentIndexChanged, this, &MainWindow::update_leap_box);
    connect(period_list_, &QComboBox::currentIndexChanged, this, &MainWindow::update_zi_note);
    connect(instructions_button_, &QPushButton::clicked, this, &MainWindow::open_instructions);
    connect(about_button_, &QPushButton::clicked, this, &MainWindow::open_about);
    connect(exit_button_, &QPushButton::clicked, this, &QWidget::close);
    connect(solar_term_chart_button_, &QPushButton::clicked, this,
            &MainWindow::open_solar_term_chart);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), this), &QShortcut::activated,
            solar_term_chart_button_, &QPushButton::click);
    connect(save_case_button_, &QPushButton::clicked, this, [this] {
        if (calculated_as_picked()) save_case(this);
    });
    connect(cases_button_, &QPushButton::clicked, this, &MainWindow::open_cases);
    connect(lookup_button_, &QPushButton::clicked, this, &MainWindow::open_lookup);
    // The standard help key opens the instructions, as their button does.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated,
            instructions_button_, &QPushButton::click);
}

void MainWindow::build_controls() {
    const Face bold{12, true};
    const Face note{10, false, true};

    slogan_ = banner(this, u"st_9"_s, kSlogan, 0, 60, 3223, 148);
    slogan_->setAlignment(Qt::AlignCenter);
    clock_face_ = static_label(this, u"st_11"_s, QString(), bold, 805, 236, 1467, 88);
    date_caption_ = static_label(this, u"st_1"_s, kPickDate, bold, 101, 468, 763, 96);
    year_list_ = new PickList(this, u"ddlb_2"_s, year_items(), 786, 448, 471, 804);
    year_label_ = static_label(this, u"st_2"_s, kYear, bold, 1294, 468, 110, 96);
    month_list_ = new PickList(this, u"ddlb_3"_s, numbered(1, 12, 1), 1422, 448, 270, 808);
    month_label_ = static_label(this, u"st_3"_s, kMonth, bold, 1723, 468, 96, 76);
    day_list_ = new PickList(this, u"ddlb_4"_s, numbered(1, 30, 2), 1870, 448, 279, 796);
    day_label_ = static_label(this, u"st_4"_s, kDay, bold, 2208, 468, 133, 96);
    // In the free space between the day's label and the button column.
    leap_box_ = new QCheckBox(kLeap, this);
    leap_box_->setObjectName(u"ck_1"_s);
    set_font(leap_box_, bold);
    place(leap_box_, 2350, 468, 210, 96);
    leap_box_->setEnabled(false);
    lunar_note_ = static_label(this, u"st_7"_s, kLunarNote, note, 105, 592, 2167, 156);
    lunar_note_->setWordWrap(true);
    time_caption_ = static_label(this, u"st_5"_s, kPickTime, bold, 101, 836, 681, 88);
    period_list_ = new PickList(this, u"ddlb_1"_s, engine::period_items(), 745, 824, 841, 640);
    period_note_ = static_label(this, u"st_8"_s, kPeriodNote, note, 178, 976, 1294, 76);
    // In the gap between the period's note and the result's caption, across to the buttons.
    zi_note_ = static_label(this, u"st_zi"_s, QString(), note, 178, 1052, 2300, 66);
    zi_note_->hide();
    result_caption_ = banner(this, u"st_6"_s, kResultCaption, 101, 1120, 1806, 176);

    result_field_ = new QLineEdit(this);
    result_field_->setObjectName(u"sle_4"_s);
    set_font(result_field_, Face{24});
    paint(result_field_, kNavy, kLightBlue);
    stop_at_right_edge(result_field_);
    place(result_field_, 101, 1304, 1806, 200);

    // Only the calculation writes it: a result typed over would disagree with 详解 and 排盘.
    result_field_->setReadOnly(true);

    pillars_note_ = static_label(this, u"st_10"_s, kPillarsNote, note, 178, 1544, 1271, 84);

    calculate_button_ = push_button(this, u"cb_2"_s, kCalculate, 2565, 448, 471, 116);
    details_button_ = push_button(this, u"cb_4"_s, kDetails, 2565, 612, 471, 108);
    settings_button_ = push_button(this, u"cb_7"_s, kSettings, 2565, 768, 471, 108);
    // Halfway between the settings and instructions buttons, with the column's gap above and
    // below it.
    gregorian_button_ = push_button(this, u"cb_6"_s, kGregorian, 2565, 924, 471, 108);
    instructions_button_ = push_button(this, u"cb_1"_s, kInstructions, 2565, 1080, 471, 108);
    about_button_ = push_button(this, u"cb_3"_s, kAbout, 2565, 1236, 471, 108);
    exit_button_ = push_button(this, u"cb_5"_s, kExit, 2565, 1392, 471, 108);
    // Beside the result field, whose chart it shows by the solar terms.
    solar_term_chart_button_ =
        push_button(this, u"cb_paipan"_s, kSolarTermChart, 1980, 1346, 471, 116);
    solar_term_chart_button_->setAccessibleDescription(u"专业排盘（Alt+P）"_s);
    // Below the chart's button and at the foot of the column of windows.
    save_case_button_ = push_button(this, u"cb_save"_s, kSaveCase, 1980, 1548, 471, 108);
    lookup_button_ = push_button(this, u"cb_fancha"_s, kLookup, 1980, 1190, 471, 108);
    cases_button_ = push_button(this, u"cb_cases"_s, kCases, 2565, 1548, 471, 108);
    // Below everything, across the window: what became of a step that shows nothing else.
    status_bar_ = new QStatusBar(this);
    status_bar_->setObjectName(u"sb_status"_s);
    status_bar_->setSizeGripEnabled(false);
    set_font(status_bar_, Face{10});
    place(status_bar_, 0, 1680, kMainWindowUnits.width(), 100);
}

void MainWindow::name_for_screen_readers() {
    year_list_->setAccessibleName(kYearName);
    month_list_->setAccessibleName(kMonthName);
    day_list_->setAccessibleName(kDayName);
    period_list_->setAccessibleName(kPeriodName);
    result_field_->setAccessibleName(kResultName);
    // A description rather than a name, so the name can stay the time the label shows.
    clock_face_->setAccessibleDescription(kClockDescription);
    // The captions before the first date list, the period list and the result field.
    date_caption_->setBuddy(year_list_);
    time_caption_->setBuddy(period_list_);
    result_caption_->setBuddy(result_field_);
}

void MainWindow::set_keyboard_order() {
    // The form as it reads, the birth and its result first, then the column of buttons from the
    // top down.
    const QList<QWidget*> order{
        year_list_,        month_list_,          day_list_,       leap_box_,
        period_list_,      result_field_,        lookup_button_,  solar_term_chart_button_,
        save_case_button_, calculate_button_,    details_button_, settings_button_,
        gregorian_button_, instructions_button_, about_button_,   exit_button_,
        cases_button_};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Runs at each showing of the window, not just the first; start() leaves a clock that is already
// running alone.
void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    clock_->start();
}

engine::PickedBirth MainWindow::picked_birth() const {
    return engine::birth_from_lists(year_list_->currentText(), month_list_->currentText(),
                                    day_list_->currentText(), period_list_->currentText(),
                                    leap_box_->isChecked());
}

bool MainWindow::calculate() {
    const engine::PickedBirth picked = picked_birth();
    if (!picked.ok()) {
        prompter_.inform(this, picked.message);
        return false;
    }
    status_bar_->clearMessage();
    const engine::CalculationRecord record = engine::calculation_of(picked.birth);
    result_field_->setText(engine::result_line(record.chart));
    state_.record = record;
    ist1_ = u"1"_s;
    chart_sex_.reset();
    chart_conventions_ = default_conventions(passwords_.folder());
    birth_ = cases::Birth(picked.birth);
    return true;
}

bool MainWindow::calculated_as_picked() {
    if (ist1_ == u"0"_s || !state_.record) return true;  // the window then says to calculate first
    const engine::PickedBirth picked = picked_birth();
    // The lists of the last calculation: a birth entered as a moment or opened from a case stays
    // as it came.
    if (picked.ok() && picked.birth == state_.record->birth) return true;
    return calculate();
}

void MainWindow::update_leap_box() {
    // The tick is cleared and not just disabled, because calculate() reads isChecked(), which
    // stays true for a disabled box. Without this, a leap month ticked for one year would still
    // count after a change to a year that lacks it.
    leap_box_->setChecked(false);
    leap_box_->setEnabled(
        engine::leap_month_offered(year_list_->currentText(), month_list_->currentText()));
}

// For "子(23:00--0:59)" the engine is asked about "子" alone. An empty answer hides the row, and
// with no period selected the question itself is empty.
void MainWindow::update_zi_note() {
    // A period item begins with its branch: "子(23:00--0:59)".
    const QString note = engine::picked_zi_note(period_list_->currentText().left(1));
    zi_note_->setText(note);
    zi_note_->setVisible(!note.isEmpty());
}

// Selects by text, so each engine text must equal a list item exactly. A text that is not found
// gives index -1, which leaves that list with nothing selected, and calculate() then passes on an
// empty text.
void MainWindow::enter(const engine::LunarBirth& birth) {
    year_list_->setCurrentIndex(year_list_->findText(engine::year_text(birth)));
    month_list_->setCurrentIndex(month_list_->findText(engine::month_text(birth)));
    // Must follow the year and the month: changing either one runs update_leap_box(), which would
    // clear a tick set earlier.
    leap_box_->setChecked(birth.date.leap);
    day_list_->setCurrentIndex(day_list_->findText(engine::day_text(birth)));
    period_list_->setCurrentIndex(period_list_->findText(engine::period_item(birth)));
    calculate();
}

void MainWindow::show_details() {
    if (ist1_ == u"0"_s) {
        prompter_.inform(this, kCalculateFirst);
        return;
    }
    // The window lives on the stack and exec() returns when it closes, so the references it is
    // given outlast it.
    AnalysisWindow window(state_, prompter_, printer_, this);
    window.exec();
}

void MainWindow::save_case(QWidget* over) {
    if (!birth_) {
        prompter_.inform(over, kCalculateFirst);
        return;
    }
    cases::Library* cases = library();
    if (!cases) return;
    SaveCaseDialog dialog(*cases, prompter_, *birth_, chart_sex_, over);
    if (dialog.exec() != QDialog::Accepted) return;
    // The sex told here is the one 专业排盘 then takes for the luck pillars, and the other way.
    chart_sex_ = dialog.saved().sex;
    status_bar_->showMessage(kCaseSaved.arg(dialog.saved().name));
}

void MainWindow::open_solar_term_chart() {
    if (!calculated_as_picked()) return;
    if (ist1_ == u"0"_s || !state_.record) {
        prompter_.inform(this, kCalculateFirst);
        return;
    }
    // The birth as it was entered, so a Gregorian one is charted at its minute; a record made
    // before this window knew of any entry is of the lunar lists.
    const engine::Birth birth = birth_ ? *birth_ : engine::Birth(state_.record->birth);
    SolarTermChartWindow window(birth, chart_sex_, prompter_, default_printer, this);
    window.use_conventions(chart_conventions_);
    connect(&window, &SolarTermChartWindow::conventions_switched, this,
            [this](const engine::Conventions& conventions) { chart_conventions_ = conventions; });
    window.offer_case_saving([this, &window] { save_case(&window); });
    window.exec();
}
}  // namespace varnel::ui
