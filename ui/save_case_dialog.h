#pragma once
#include <QDialog>

#include "cases/case.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace varnel::cases {
class Library;
}

namespace varnel::ui {
class Prompter;

// w_save_case: the name, sex and note of the chart just calculated; 保存 puts it in the case
// library, or shows why not and stays open.
class SaveCaseDialog final : public QDialog {
    Q_OBJECT
public:
    SaveCaseDialog(cases::Library& library, Prompter& prompter, const cases::Birth& birth,
                   std::optional<engine::Sex> sex, QWidget* parent = nullptr);

    // The case as saved, once the dialog was accepted.
    const cases::Case& saved() const { return case_; }

private:
    void save();

    cases::Library& library_;
    Prompter& prompter_;
    cases::Case case_;

    QLabel* st_birth = nullptr;
    QLabel* st_name = nullptr;
    QLineEdit* sle_name = nullptr;
    QLabel* st_sex = nullptr;
    QComboBox* cbx_sex = nullptr;
    QLabel* st_note = nullptr;
    QPlainTextEdit* mle_note = nullptr;
    QPushButton* cb_ok = nullptr;
    QPushButton* cb_cancel = nullptr;
};
}  // namespace varnel::ui
