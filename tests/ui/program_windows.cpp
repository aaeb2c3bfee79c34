/*
 * Builds the program's windows on demand for tests, filled with sample data, and keeps each one so
 * that a second request returns the same widget in whatever state the test left it. A request by
 * object name goes through window(), which hands the main window's name to main() and builds the
 * others from the shared state, prompter, printer and folder. Asking for a window that sits over
 * the main window builds the main window too, while the login window needs none.
 */
#include "program_windows.h"

#include <QLineEdit>
#include <QPushButton>

#include "cases/library.h"
#include "ui/about_window.h"
#include "ui/analysis_window.h"
#include "ui/case_library_window.h"
#include "ui/gregorian_window.h"
#include "ui/instructions_window.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/pillar_lookup_dialog.h"
#include "ui/save_case_dialog.h"
#include "ui/server_password_dialog.h"
#include "ui/settings_window.h"
#include "ui/solar_term_chart_window.h"

using namespace Qt::StringLiterals;

namespace ui_test {
ProgramWindows::ProgramWindows() {
    // Lunar 1985-07-13, period 未: 乙丑 甲申 己亥 辛未, 牛.
    state.record =
        varnel::engine::calculation_of({{1985, 7, 13, false}, varnel::engine::Branch::Wei});
}

// The windows over the main window go before it, and the library after the windows that use it.
ProgramWindows::~ProgramWindows() {
    // A Qt parent deletes its children, so with the main window gone first these pointers would be
    // deleted a second time.
    others_.clear();
    main_.reset();
}

// Each name here needs its branch in window(), otherwise a test walking the list gets a null
// pointer.
QStringList ProgramWindows::names() {
    return {u"mian"_s,       u"xj_1"_s,        u"w_pass1"_s,  u"w_pass"_s,
            u"w_shuoming"_s, u"w_about"_s,     u"w_gongli"_s, u"w_paipan"_s,
            u"w_fancha"_s,   u"w_save_case"_s, u"w_cases"_s,  u"w_server_password"_s};
}

varnel::ui::MainWindow* ProgramWindows::main() {
    if (!main_)
        main_ = std::make_unique<varnel::ui::MainWindow>(state, prompter, printer, folder.file());
    return main_.get();
}

QWidget* ProgramWindows::window(const QString& name) {
    if (name == u"mian"_s) return main();
    // The lookup adds an empty entry for a new name, and the branches below fill it through this
    // reference. An unknown name matches no branch, so the entry stays empty and the result is
    // null.
    auto& kept = others_[name];
    if (kept) return kept.get();
    if (name == u"xj_1"_s)
        kept = std::make_unique<varnel::ui::AnalysisWindow>(state, prompter, printer, main());
    else if (name == u"w_pass1"_s)
        kept = std::make_unique<varnel::ui::LoginWindow>(prompter, folder.file());
    else if (name == u"w_pass"_s)
        kept = std::make_unique<varnel::ui::SettingsWindow>(state, prompter, folder.file(), main());
    else if (name == u"w_shuoming"_s)
        kept = std::make_unique<varnel::ui::InstructionsWindow>(main());
    else if (name == u"w_about"_s)
        kept = std::make_unique<varnel::ui::AboutWindow>(folder.folder(), main());
    else if (name == u"w_gongli"_s)
        kept = std::make_unique<varnel::ui::GregorianWindow>(main());
    else if (name == u"w_paipan"_s) {
        // The birth of the record above, with the luck pillars of a man.
        sex = varnel::engine::Sex::Male;
        // Reads the birth out of state.record, so a test that clears the record must ask for this
        // window beforehand.
        kept = std::make_unique<varnel::ui::SolarTermChartWindow>(
            state.record->birth, sex, prompter, [] { return std::unique_ptr<QPrinter>(); }, main());
    } else if (name == u"w_fancha"_s) {
        // Looked up already, so the list and its message are filled and 填入公历 can be pressed.
        auto lookup =
            std::make_unique<varnel::ui::PillarLookupDialog>(varnel::engine::Conventions{}, main());
        lookup->findChild<QLineEdit*>(u"sle_pillars"_s)->setText(u"甲辰 丙寅 戊戌 庚申"_s);
        // click() runs the connected slots before it returns, so the text has to be in the field
        // by now.
        lookup->findChild<QPushButton*>(u"cb_find"_s)->click();
        kept = std::move(lookup);
    } else if (name == u"w_server_password"_s) {
        // With the longest line a refused login gives.
        kept = std::make_unique<varnel::ui::ServerPasswordDialog>(
            u"无法连接命例库服务器：connection to server at \"db.example\" (192.168.10.20), port "
            "5432 failed: FATAL:  password authentication failed for user \"zhang\""_s,
            main());
    } else if (name == u"w_save_case"_s || name == u"w_cases"_s) {
        if (!library_) library_ = std::make_unique<varnel::cases::Library>(folder.folder());
        // A case with every column filled, the longest birth text there is.
        varnel::engine::BirthMoment moment;
        moment.date = QDate(1986, 6, 1);
        moment.time = QTime(12, 30);
        moment.zone = u"America/Argentina/Buenos_Aires"_s;
        // Degrees east, so a place west of Greenwich is negative.
        moment.longitude = -58.38;
        // Both case windows share this library, so asking for one after the other still leaves a
        // single sample case.
        if (library_->all()->isEmpty()) {
            varnel::cases::Case c;
            c.name = u"示例命例名称"_s;
            c.birth = moment;
            c.sex = varnel::engine::Sex::Male;
            c.note = u"备注：一位客户的命例"_s;
            library_->save(c);
        }
        if (name == u"w_save_case"_s)
            kept = std::make_unique<varnel::ui::SaveCaseDialog>(*library_, prompter, moment,
                                                                std::nullopt, main());
        else
            kept = std::make_unique<varnel::ui::CaseLibraryWindow>(*library_, prompter, main());
    }
    return kept.get();
}
}  // namespace ui_test
