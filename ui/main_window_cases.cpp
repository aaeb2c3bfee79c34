#include "cases/library.h"
#include "cases/saved_chart.h"
#include "ui/case_library_window.h"
#include "ui/case_location.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/server_password_dialog.h"

// The main window's way into the case library: the library itself and 命例库.
namespace varnel::ui {
// Defined here because unique_ptr needs the complete Library to delete it; the header only
// declares it.
MainWindow::~MainWindow() = default;

cases::Library* MainWindow::library() {
    if (!library_) {
        CaseLocation location = open_case_library(
            passwords_.folder(), state_.server_password,
            [this](const QString& reason) { return ask_server_password(this, reason); });
        if (!location.library) {
            prompter_.inform(this, location.refusal);
            return nullptr;
        }
        library_ = std::move(location.library);
    }
    if (const auto& problem = library_->problem()) {
        prompter_.inform(this, problem->message);
        // A server may be back the next time; a file stays as it was found.
        if (library_->on_server()) library_.reset();
        return nullptr;
    }
    return library_.get();
}

void MainWindow::open_cases() {
    cases::Library* cases = library();
    if (!cases) return;
    CaseLibraryWindow window(*cases, prompter_, this);
    if (window.exec() == QDialog::Accepted && window.chosen()) open_case(*window.chosen());
}

void MainWindow::open_case(const cases::Case& c) {
    const engine::Charts charts = engine::charts_of(cases::entry_of(c));
    if (!charts.ok()) {
        prompter_.inform(this, charts.error);
        return;
    }
    // Told, never mended: 重新排盘 in 命例库 takes today's chart as the saved one.
    if (const auto change = cases::change_since_saved(c, charts))
        prompter_.inform(this, cases::change_line(*change));
    enter(charts.record.birth);
    if (!birth_) return;
    birth_ = c.birth;
    chart_sex_ = c.sex;
}
}  // namespace varnel::ui
