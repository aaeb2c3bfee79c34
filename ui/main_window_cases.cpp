#include <QFileInfo>

#include "cases/library.h"
#include "ui/case_library_window.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/save_case_dialog.h"

// The main window's way into the case library: 保存命例 and 命例库.
namespace varnel::ui {
namespace {
const QString kCalculateFirst = QStringLiteral("请先进行测算！");
}

MainWindow::~MainWindow() = default;

cases::Library* MainWindow::library() {
    if (!library_)
        library_ = std::make_unique<cases::Library>(QFileInfo(passwords_.path()).absolutePath());
    if (library_->state() == cases::Library::State::Unusable) {
        prompter_.inform(this, library_->problem());
        return nullptr;
    }
    return library_.get();
}

void MainWindow::save_case() {
    if (!birth_) {
        prompter_.inform(this, kCalculateFirst);
        return;
    }
    cases::Library* cases = library();
    if (!cases) return;
    SaveCaseDialog dialog(*cases, prompter_, *birth_, sex_, this);
    if (dialog.exec() == QDialog::Accepted) sex_ = dialog.saved().sex;
}

void MainWindow::open_cases() {
    cases::Library* cases = library();
    if (!cases) return;
    CaseLibraryWindow window(*cases, prompter_, this);
    if (window.exec() == QDialog::Accepted && window.chosen()) open_case(*window.chosen());
}

void MainWindow::open_case(const cases::Case& c) {
    const cases::CaseChart chart = cases::chart_of(c.birth);
    if (!chart.ok()) {
        prompter_.inform(this, chart.error);
        return;
    }
    enter(chart.picks);
    if (!birth_) return;
    birth_ = c.birth;
    sex_ = c.sex;
}
}  // namespace varnel::ui
