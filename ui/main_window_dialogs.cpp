#include "cases/library.h"
#include "ui/about_window.h"
#include "ui/chart_defaults.h"
#include "ui/gregorian_window.h"
#include "ui/instructions_window.h"
#include "ui/main_window.h"
#include "ui/pillar_lookup_dialog.h"
#include "ui/settings_window.h"

// The windows that need nothing of the main window but its state, and the Gregorian entry,
// which hands back only what OK enters.
namespace varnel::ui {
void MainWindow::open_settings() {
    SettingsWindow window(state_, prompter_, passwords_, this);
    window.exec();
    // The case library may have moved: the next use opens it where the settings now say.
    library_.reset();
}

void MainWindow::open_instructions() {
    InstructionsWindow window(this);
    window.exec();
}

void MainWindow::open_lookup() {
    PillarLookupDialog lookup(default_conventions(passwords_.folder()), this);
    if (lookup.exec() != QDialog::Accepted || !lookup.picked()) return;
    // The stretches are in Beijing time: the default zone, by its clock.
    engine::GregorianEntry entry;
    entry.date = lookup.picked()->from.date();
    entry.time = lookup.picked()->from.time();
    GregorianWindow window(this, entry);
    run_gregorian(window);
}

void MainWindow::open_gregorian() {
    GregorianWindow window(this, gregorian_entry_);
    run_gregorian(window);
}

void MainWindow::run_gregorian(GregorianWindow& window) {
    if (window.exec() != QDialog::Accepted) return;
    gregorian_entry_ = window.entry();
    birth_.reset();
    enter(window.picks());
    // 专业排盘 then takes the minute entered, not the middle of its period, and a saved case the
    // moment as entered, not the lunar date it came to.
    if (state_.record && state_.record->birth == window.picks()) birth_ = window.moment();
}

void MainWindow::open_about() {
    // The data folder is the password file's.
    AboutWindow window(passwords_.folder(), this);
    window.exec();
}
}  // namespace varnel::ui
