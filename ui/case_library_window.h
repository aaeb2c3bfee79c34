#pragma once
#include <QDialog>
#include <optional>

#include "cases/case.h"
#include "cases/csv.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace varnel::cases {
class Library;
}

namespace varnel::ui {
class CaseTable;
class Prompter;

// w_cases: the cases of the library in a table that sorts by any column, a search field that
// filters as one types (name, note or a pillar such as 甲子), and the buttons to open, delete,
// export and import. Opening a case closes the window and hands the case to the main window.
class CaseLibraryWindow final : public QDialog {
    Q_OBJECT
public:
    CaseLibraryWindow(cases::Library& library, Prompter& prompter, QWidget* parent = nullptr);

    // The case to open, once the window was accepted.
    const std::optional<cases::Case>& chosen() const { return chosen_; }

    // What 导出… and 导入… do with the file the person picked; the report goes through the
    // prompter. An import, backup or restore that takes longer than half a second shows its
    // progress, and 取消 there stops it with the library as it was.
    void export_to(const QString& path);
    void import_from(const QString& path);
    // What 备份命例库… and 从备份恢复… of the list's menu do with the file picked; a restore asks
    // first.
    void back_up_to(const QString& path);
    void restore_from(const QString& path);

private:
    void build_controls();
    void open_current();
    void delete_current();
    void recharge_current();
    // A CSV file, or with `library` a copy of the library.
    QString ask_file(const QString& title, const QString& offered, bool library = false);
    void ask_export();
    void ask_import();
    void reload();
    // Runs `work`, handing it the callback that shows its progress in a dialog modal to the
    // window once it has taken longer than half a second, with 取消 to stop it.
    template <typename Work>
    auto with_progress(const QString& label, Work work);
    void show_count();
    // The report of an import, short enough for a message box.
    static QString import_message(const cases::ImportOutcome& outcome);
    // The case of the table's current row, read whole; nothing, and why said, when no row is
    // current or the case cannot be read.
    std::optional<cases::Case> current();

    cases::Library& library_;
    Prompter& prompter_;
    CaseTable* table_ = nullptr;
    std::optional<cases::Case> chosen_;

    QLabel* st_search = nullptr;
    QLineEdit* sle_search = nullptr;
    QTableView* tv_cases = nullptr;
    QLabel* st_count = nullptr;
    QPushButton* cb_open = nullptr;
    QPushButton* cb_delete = nullptr;
    QPushButton* cb_export = nullptr;
    QPushButton* cb_import = nullptr;
    QPushButton* cb_recharge = nullptr;
    QPushButton* cb_close = nullptr;
};
}  // namespace varnel::ui
