// Renders every window of the program into PNG files of the given folder, the way a person
// sees them: the main window before and after a calculation, the analysis window for that
// calculation with its print confirmation, the login window, the password settings window
// before and during a change and with the case library on a server, the instructions at their top
// and the about window (with the tubiao.bmp of the working directory), the Gregorian entry, also
// for Urumqi, 专业排盘 (the chart by the solar terms, with a luck pillar and one of its years
// chosen), 反查 with what it found and the case library: the save dialog, the list of cases and the
// list searched for a pillar. With `--screen NAME` it renders only the whole screen with the main
// window where it opens, into NAME in that folder: run it on a screen of the size to show.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>

#include "cases/library.h"
#include "ui/about_window.h"
#include "ui/analysis_window.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/case_library_window.h"
#include "ui/clock.h"
#include "ui/gregorian_window.h"
#include "ui/instructions_window.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/pillar_lookup_dialog.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"
#include "ui/save_case_dialog.h"
#include "ui/settings_window.h"
#include "ui/solar_term_chart_window.h"

using namespace Qt::StringLiterals;

namespace {
class NoPrinter final : public varnel::ui::ReportPrinter {
public:
    using Outcome = varnel::ui::PrintOutcome;
    Outcome print(const varnel::document::Reading&) override { return Outcome::NoPrinter; }
    Outcome print_with_dialog(const varnel::document::Reading&, QWidget*) override {
        return Outcome::NoPrinter;
    }
    Outcome preview(const varnel::document::Reading&, QWidget*) override {
        return Outcome::NoPrinter;
    }
};

// A message box would wait for an answer nobody gives; the pictures need none.
class NoMessages final : public varnel::ui::Prompter {
public:
    void inform(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return false; }
};

bool save(QWidget& window, const QDir& folder, const QString& name) {
    window.show();
    QCoreApplication::processEvents();
    return window.grab().save(folder.filePath(name));
}

// The clock shows one moment in every picture, so a new rendering differs only where a window
// did.
void stop_the_clock(QWidget& main) {
    auto* clock = main.findChild<varnel::ui::Clock*>();
    clock->set_source([] { return QDateTime(QDate(2024, 2, 10), QTime(9, 30, 0)); });
    clock->tick();
}

// The screen as a person sees it: a plain desktop with the window where it opened.
bool save_on_screen(QWidget& window, const QDir& folder, const QString& name) {
    window.show();
    QCoreApplication::processEvents();
    const QScreen* screen = window.screen();
    QImage desktop(screen->geometry().size(), QImage::Format_RGB32);
    desktop.fill(QColor(48, 64, 80));
    QPainter painter(&desktop);
    const QRect room = screen->availableGeometry().translated(-screen->geometry().topLeft());
    painter.fillRect(room, QColor(58, 110, 165));
    const QPoint at = window.geometry().topLeft() - screen->geometry().topLeft();
    painter.drawPixmap(at, window.grab());
    painter.setPen(QColor(20, 20, 20));
    painter.drawRect(QRect(at, window.size()).adjusted(-1, -1, 0, 0));
    painter.end();
    return desktop.save(folder.filePath(name));
}

// The print confirmation, as it comes up over the analysis window.
bool save_print_confirmation(QWidget& window, const QDir& folder, const QString& name) {
    bool saved = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QCoreApplication::processEvents();
        saved = box->grab().save(folder.filePath(name));
        box->button(QMessageBox::Cancel)->click();
    });
    window.findChild<QPushButton*>(u"cb_1"_s)->click();
    return saved;
}

// A cell of 专业排盘's luck pillars or years chosen by a click, as a person chooses it.
void click(QWidget& window, const QString& cell) {
    auto* target = window.findChild<QWidget*>(cell);
    const QPointF centre = QRectF(target->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, target->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::processEvents();
}

void pick(QWidget& window, const QString& list, const QString& item) {
    auto* combo = window.findChild<QComboBox*>(list);
    combo->setCurrentIndex(combo->findText(item));
}
}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    varnel::ui::install_qt_translations(qt);
    const QStringList args = QCoreApplication::arguments();
    const QDir folder(args.size() > 1 ? args[1] : u"."_s);
    varnel::ui::MessageBoxPrompter prompter;
    NoPrinter printer;
    varnel::ui::AppState state;
    // In the folder it runs in, which holds no password file.
    const QString passwords = u"data1.txt"_s;

    varnel::ui::MainWindow main(state, prompter, printer, passwords);
    stop_the_clock(main);
    if (args.size() > 3 && args[2] == u"--screen"_s)
        return save_on_screen(main, folder, args[3]) ? 0 : 1;
    bool ok = save(main, folder, u"main.png"_s);

    pick(main, u"ddlb_2"_s, u"1985"_s);
    pick(main, u"ddlb_3"_s, u"7"_s);
    pick(main, u"ddlb_4"_s, u"13"_s);
    pick(main, u"ddlb_1"_s, u"未(13:00--14:59)"_s);
    main.findChild<QPushButton*>(u"cb_2"_s)->click();
    ok = save(main, folder, u"main_calculated.png"_s) && ok;

    varnel::ui::AnalysisWindow analysis(state, prompter, printer, &main);
    ok = save(analysis, folder, u"analysis.png"_s) && ok;
    ok = save_print_confirmation(analysis, folder, u"print_confirmation.png"_s) && ok;
    analysis.hide();

    varnel::ui::LoginWindow login(prompter, passwords);
    ok = save(login, folder, u"login.png"_s) && ok;
    login.hide();

    // Run in a folder without data1.txt, the initial password opens the change.
    NoMessages no_messages;
    varnel::ui::SettingsWindow settings(state, no_messages, passwords, &main);
    ok = save(settings, folder, u"settings.png"_s) && ok;
    // A change under way: the initial password passed, the new one half typed.
    settings.findChild<QPushButton*>(u"cb_1"_s)->click();
    auto* old_password = settings.findChild<QLineEdit*>(u"sle_1"_s);
    old_password->setText(varnel::ui::initial_password());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(old_password, &enter);
    settings.findChild<QLineEdit*>(u"sle_2"_s)->setText(u"abc123"_s);
    ok = save(settings, folder, u"settings_new_password.png"_s) && ok;
    settings.hide();

    // The case library on a practice's server, its fields filled in.
    varnel::ui::SettingsWindow on_server(state, no_messages, passwords, &main);
    for (const auto& [field, text] : {std::pair{u"sle_host"_s, u"db.example"_s},
                                      {u"sle_port"_s, u"5432"_s},
                                      {u"sle_dbname"_s, u"cases"_s},
                                      {u"sle_user"_s, u"zhang"_s}})
        on_server.findChild<QLineEdit*>(field)->setText(text);
    on_server.findChild<QRadioButton*>(u"rb_server"_s)->click();
    ok = save(on_server, folder, u"settings_server.png"_s) && ok;
    on_server.hide();

    varnel::ui::InstructionsWindow instructions(&main);
    ok = save(instructions, folder, u"instructions.png"_s) && ok;
    instructions.hide();

    // The folder the menu entry's start uses, on a user's desktop.
    // The data folder is the one it runs in, where scripts/screenshots draws the picture.
    varnel::ui::AboutWindow about(QDir::currentPath(), &main);
    ok = save(about, folder, u"about.png"_s) && ok;
    about.hide();

    // A summer-time birth in Beijing, by true solar time.
    varnel::ui::GregorianWindow gregorian(&main);
    gregorian.findChild<QDateEdit*>(u"de_1"_s)->setDate(QDate(1986, 6, 1));
    gregorian.findChild<QTimeEdit*>(u"te_1"_s)->setTime(QTime(12, 30));
    gregorian.findChild<QCheckBox*>(u"ck_solar"_s)->setChecked(true);
    ok = save(gregorian, folder, u"gregorian.png"_s) && ok;

    // Urumqi keeps two clocks: the entry asks which one the record used, here Xinjiang time.
    pick(gregorian, u"cbx_place"_s, u"乌鲁木齐"_s);
    gregorian.findChild<QRadioButton*>(u"rb_clock_2"_s)->click();
    ok = save(gregorian, folder, u"gregorian_urumqi.png"_s) && ok;
    gregorian.hide();

    // The day before the lunar new year of 2019, after 立春: the year and month differ from the
    // main window's, and 立春 fell inside the period.
    std::optional<varnel::engine::Sex> sex = varnel::engine::Sex::Male;
    varnel::ui::SolarTermChartWindow chart(
        varnel::engine::LunarBirth{{2018, 12, 30, false}, varnel::engine::Branch::Wu}, sex,
        prompter, [] { return std::unique_ptr<QPrinter>(); }, &main);
    chart.show();
    // The fourth luck pillar, and the fourth of its years: its months and its relations.
    click(chart, u"st_luck_3"_s);
    click(chart, u"st_year_3"_s);
    ok = save(chart, folder, u"solar_term_chart.png"_s) && ok;
    chart.hide();

    // 反查 of a chart whose last stretch 立春 cuts.
    varnel::ui::PillarLookupDialog lookup(varnel::engine::Conventions{}, &main);
    lookup.findChild<QLineEdit*>(u"sle_pillars"_s)->setText(u"甲辰 丙寅 戊戌 庚申"_s);
    lookup.findChild<QPushButton*>(u"cb_find"_s)->click();
    ok = save(lookup, folder, u"pillar_lookup.png"_s) && ok;
    lookup.hide();

    // A few cases of the kinds people keep, in the library of the working folder.
    varnel::cases::Library library(QDir::currentPath());
    const auto lunar = [](int year, int month, int day, const QString& branch) {
        return varnel::cases::Birth(varnel::engine::LunarBirth{
            {year, month, day, false}, *varnel::engine::branch_of_text(branch)});
    };
    varnel::engine::BirthMoment beijing{QDate(1986, 6, 1), QTime(12, 30), u"Asia/Shanghai"_s,
                                        116.4};
    const std::tuple<QString, varnel::cases::Birth, std::optional<varnel::engine::Sex>, QString,
                     QStringList>
        examples[] = {
            {u"张三"_s,
             lunar(1985, 7, 13, u"未"_s),
             varnel::engine::Sex::Male,
             u"客户，2024年来访"_s,
             {u"客户"_s, u"2024"_s}},
            {u"李四"_s,
             beijing,
             varnel::engine::Sex::Female,
             u"北京出生，按真太阳时"_s,
             {u"客户"_s}},
            {u"甲子年例"_s, lunar(1984, 1, 1, u"子"_s), std::nullopt, u"书中的例子"_s, {}},
            {u"王五"_s, lunar(1990, 5, 5, u"卯"_s), varnel::engine::Sex::Male, QString(), {}},
            {u"赵六"_s,
             lunar(1944, 3, 8, u"辰"_s),
             varnel::engine::Sex::Female,
             u"祖母"_s,
             {u"家人"_s}},
        };
    for (const auto& [name, birth, sex, note, tags] : examples) {
        varnel::cases::Case c;
        c.name = name;
        c.birth = birth;
        c.sex = sex;
        c.note = note;
        c.tags = tags;
        library.save(c);
    }
    varnel::ui::SaveCaseDialog save_case(library, no_messages, beijing, std::nullopt, &main);
    save_case.findChild<QLineEdit*>(u"sle_name"_s)->setText(u"王小明"_s);
    ok = save(save_case, folder, u"save_case.png"_s) && ok;
    save_case.hide();
    varnel::ui::CaseLibraryWindow cases(library, no_messages, &main);
    ok = save(cases, folder, u"cases.png"_s) && ok;
    // A pillar at any place of the chart by the solar terms: 李四's year, 甲子年例's day.
    cases.findChild<QLineEdit*>(u"sle_search"_s)->setText(u"丙寅"_s);
    ok = save(cases, folder, u"cases_search.png"_s) && ok;
    return ok ? 0 : 1;
}
