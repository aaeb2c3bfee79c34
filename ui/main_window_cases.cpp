#include <QFileInfo>

#include "cases/library.h"
#include "cases/saved_chart.h"
#include "ui/case_library_window.h"
#include "ui/main_window.h"
#include "ui/prompter.h"

// The main window's way into the case library: the library itself and 命例库.
namespace varnel::ui {
MainWindow::~MainWindow() = default;

cases::Library* MainWindow::library() {
    if (!library_)
        library_ = std::make_unique<cases::Library>(QFileInfo(passwords_.path()).absolutePath());
    if (const auto& problem = library_->problem()) {
        prompter_.inform(this, problem->message);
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
