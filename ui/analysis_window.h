#pragma once
#include <QDialog>

#include "ui/app_state.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace varnel::ui {
class Prompter;
class ReportPrinter;

// xj_1: the report of the last calculation, built afresh on every opening, to read, copy and
// print.
class AnalysisWindow final : public QDialog {
    Q_OBJECT
public:
    AnalysisWindow(AppState& state, Prompter& prompter, ReportPrinter& printer,
                   QWidget* parent = nullptr);

private:
    void assemble_report();
    void print_report();

    AppState& state_;
    Prompter& prompter_;
    ReportPrinter& printer_;

    QLabel* st_2 = nullptr;
    QPushButton* cb_3 = nullptr;
    QLabel* st_1 = nullptr;
    QPushButton* cb_2 = nullptr;
    QPushButton* cb_1 = nullptr;
    QPlainTextEdit* mle_1 = nullptr;
};
}  // namespace varnel::ui
