#pragma once
#include <QDialog>

#include "document/reading.h"
#include "ui/app_state.h"
#include "ui/paper_actions.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace varnel::ui {
class Prompter;
class ReportPrinter;

// xj_1: the report of the last calculation, built afresh on every opening, to read, copy, save
// and print.
class AnalysisWindow final : public QDialog {
    Q_OBJECT
public:
    AnalysisWindow(AppState& state, Prompter& prompter, ReportPrinter& printer,
                   QWidget* parent = nullptr);

private:
    void assemble_report();
    void print_report();
    void save_report();
    void show_report_menu(const QPoint& where);

    AppState& state_;
    Prompter& prompter_;
    ReportPrinter& printer_;
    QStringList destiny_;        // gxj1 as its sections, for paper
    document::Reading reading_;  // what is saved and printed

    QLabel* st_2 = nullptr;
    QPushButton* cb_3 = nullptr;
    QLabel* st_1 = nullptr;
    QPushButton* cb_2 = nullptr;
    QPushButton* cb_1 = nullptr;
    QPlainTextEdit* mle_1 = nullptr;
    QPushButton* cb_4 = nullptr;
    PaperActions paper_actions_;  // also in the report's own menu
};
}  // namespace varnel::ui
