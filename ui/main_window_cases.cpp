#include <QFileInfo>

#include "cases/library.h"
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
    const engine::Charts charts = engine::charts_of({c.birth, c.sex});
    if (!charts.ok()) {
        prompter_.inform(this, charts.error);
        return;
    }
    enter(charts.record.birth);
    if (!birth_) return;
    birth_ = c.birth;
    chart_sex_ = c.sex;
}
}  // namespace varnel::ui
