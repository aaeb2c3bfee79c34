#include "program_windows.h"

#include "ui/about_window.h"
#include "ui/analysis_window.h"
#include "ui/gregorian_window.h"
#include "ui/instructions_window.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/solar_term_chart_window.h"

using namespace Qt::StringLiterals;

namespace ui_test {
ProgramWindows::ProgramWindows() {
    state.record.gst1 = u"乙丑甲申己亥辛未牛"_s;
    state.record.gy1 = u"7"_s;
    state.record.gs1 = u"未"_s;
}

// The windows over the main window go before it.
ProgramWindows::~ProgramWindows() { others_.clear(); }

QStringList ProgramWindows::names() {
    return {u"mian"_s,       u"xj_1"_s,    u"w_pass1"_s,  u"w_pass"_s,
            u"w_shuoming"_s, u"w_about"_s, u"w_gongli"_s, u"w_paipan"_s};
}

varnel::ui::MainWindow* ProgramWindows::main() {
    if (!main_)
        main_ = std::make_unique<varnel::ui::MainWindow>(state, prompter, printer, folder.file());
    return main_.get();
}

QWidget* ProgramWindows::window(const QString& name) {
    if (name == u"mian"_s) return main();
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
        kept = std::make_unique<varnel::ui::SolarTermChartWindow>(
            varnel::engine::LunarPicks{{1985, 7, 13, false}, u"未"_s}, sex, prompter,
            [] { return std::unique_ptr<QPrinter>(); }, main());
    }
    return kept.get();
}
}  // namespace ui_test
