#include "ui/case_library_window.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "cases/csv.h"
#include "cases/library.h"
#include "cases/saved_chart.h"
#include "core/blanks.h"
#include "ui/case_table.h"
#include "ui/controls.h"
#include "ui/dialog_folder.h"
#include "ui/logging.h"
#include "ui/prompter.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"命例库"_s;
const QString kSearchLabel = u"查找："_s;
const QString kSearchHint = u"名称、备注或干支，如 甲子"_s;
const QString kOpen = u"打  开"_s;
const QString kDelete = u"删  除"_s;
const QString kExport = u"导出…"_s;
const QString kImport = u"导入…"_s;
const QString kClose = u"关  闭"_s;
const QString kRecharge = u"重新排盘"_s;
const QString kSameAsSaved = u"命例“%1”现在的排盘与保存时相同，不必重新排盘。"_s;
const QString kConfirmRecharge = u"%1。要按现在的程序重新排盘，以现在的排盘为准吗？"_s;
// The cases the list shows: every one, or after a search those found.
const QString kCount = u"共 %1 个命例"_s;
const QString kReadOnly = u"（只能查看）"_s;
const QString kPickFirst = u"请先选择一个命例！"_s;
const QString kConfirmDelete = u"确定要删除命例“%1”吗？删除后不能恢复。"_s;
const QString kExported = u"已导出%1个命例到 %2。"_s;
const QString kCsvFilter = u"CSV 文件 (*.csv)"_s;
const QString kBackup = u"备份命例库…"_s;
const QString kRestore = u"从备份恢复…"_s;
const QString kBackupFilter = u"命例库备份 (*.sqlite)"_s;
const QString kBackupName = u"命例库备份_%1.sqlite"_s;
const QString kConfirmRestore =
    u"要用备份文件 %1 中的命例替换命例库中的全部命例吗？原来的命例库会留作 %2。"_s;
const QString kExportName = u"命例库_%1.csv"_s;
const QString kClearName = u"清除查找内容"_s;
const QString kMoreRefused = u"……其余%1行从略。"_s;
const QString kSkipTaken =
    u"文件中有%1个命例的名称已在命例库中。按“确定”跳过这些命例、导入其余的；按“取消”不导入。"_s;
const QString kImporting = u"正在导入命例……"_s;
const QString kBackingUp = u"正在备份命例库……"_s;
const QString kRestoring = u"正在从备份恢复命例……"_s;
const QString kCancel = u"取  消"_s;
const QString kImportCancelled = u"已取消导入，命例库没有改动。"_s;
// A work that takes longer than this shows how far it got and can be stopped.
constexpr int kProgressAfterMs = 500;
constexpr int kProgressSteps = 1000;
// A message box has no scroll bar: of the rows an import refused it lists this many.
constexpr qsizetype kRefusedListed = 10;
const QString kDescription =
    u"命例库：输入文字即查找，Enter 或双击打开命例，F2 修改名称或备注，Delete 删除，Esc 关闭"_s;
const QString kSearchName = u"查找命例"_s;
const QString kTableName = u"命例列表"_s;

// Widths of the columns in layout units: name, birth, pillars, sex, note and the time of the
// last change in full; the tags take the rest.
constexpr int kColumnWidths[] = {420, 820, 520, 160, 480, 360};
constexpr Face kLabelFace{12, true};
}  // namespace

CaseLibraryWindow::CaseLibraryWindow(cases::Library& library, Prompter& prompter, QWidget* parent)
    : QDialog(parent), library_(library), prompter_(prompter) {
    set_up_dialog(this, u"w_cases"_s, kTitle, 200, 200, 3200, 1700);
    setAccessibleDescription(kDescription);
    build_controls();

    // Blanks around the text are no part of what is looked for.
    connect(sle_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The case that was current stays so while the search still finds it.
        const QModelIndex index = tv_cases->currentIndex();
        const qint64 before = index.isValid() ? table_->id_at(index.row()) : 0;
        table_->set_text(core::trim_blanks(text));
        if (before) {
            const int row = table_->row_of_id(before);
            if (row >= 0) tv_cases->setCurrentIndex(table_->index(row, 0));
        }
        show_count();
    });
    // Enter, and a double click where the style does not open items on a single one.
    connect(tv_cases, &QTableView::activated, this, &CaseLibraryWindow::open_current);
    connect(tv_cases, &QTableView::doubleClicked, this, &CaseLibraryWindow::open_current);
    // What was typed into a cell the library refused (a name taken, a lost connection) is not
    // lost: the cell is edited again from it once the message is read, Esc gives it up.
    connect(table_, &CaseTable::refused, this,
            [this](const QModelIndex& index, const QString& message) {
                prompter_.inform(this, message);
                QTimer::singleShot(0, this, [this, at = QPersistentModelIndex(index)] {
                    if (at.isValid()) tv_cases->edit(at);
                });
            });
    connect(tv_cases->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::RevertModelCache) table_->forget_unsaved();
            });
    connect(cb_open, &QPushButton::clicked, this, &CaseLibraryWindow::open_current);
    connect(cb_delete, &QPushButton::clicked, this, &CaseLibraryWindow::delete_current);
    connect(cb_recharge, &QPushButton::clicked, this, &CaseLibraryWindow::recharge_current);
    // The whole library's copy is the list's menu (the right button or the menu key): rarer
    // than the buttons, and kept from a slip of the mouse.
    auto* backup = new QAction(kBackup, tv_cases);
    backup->setObjectName(u"act_backup"_s);
    connect(backup, &QAction::triggered, this, [this] {
        const QString path = ask_file(
            kBackup, kBackupName.arg(QDate::currentDate().toString(u"yyyy-MM-dd"_s)), true);
        if (!path.isEmpty()) back_up_to(path);
    });
    auto* restore = new QAction(kRestore, tv_cases);
    restore->setObjectName(u"act_restore"_s);
    restore->setEnabled(library_.state() == cases::Library::State::Ready);
    connect(restore, &QAction::triggered, this, [this] {
        const QString path = ask_file(kRestore, QString(), true);
        if (!path.isEmpty()) restore_from(path);
    });
    tv_cases->addActions({backup, restore});
    tv_cases->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(cb_export, &QPushButton::clicked, this, &CaseLibraryWindow::ask_export);
    connect(cb_import, &QPushButton::clicked, this, &CaseLibraryWindow::ask_import);
    connect(cb_close, &QPushButton::clicked, this, &QDialog::reject);
    reload();
    sle_search->setFocus();
}

void CaseLibraryWindow::reload() {
    // A library that cannot be read is said so, never shown as one without cases.
    if (const auto error = table_->reload()) {
        qCWarning(logging).noquote() << "case list not read:" << error->message;
        prompter_.inform(this, error->message);
    }
    show_count();
}

void CaseLibraryWindow::build_controls() {
    st_search = static_label(this, u"st_search"_s, kSearchLabel, kLabelFace, 80, 70, 260, 96);
    sle_search = new QLineEdit(this);
    sle_search->setObjectName(u"sle_search"_s);
    sle_search->setPlaceholderText(kSearchHint);
    sle_search->setClearButtonEnabled(true);
    set_font(sle_search, Face{12});
    place(sle_search, 340, 60, 1400, 110);
    st_count = static_label(this, u"st_count"_s, QString(), Face{12}, 1800, 70, 1320, 96);

    table_ = new CaseTable(library_, this);
    tv_cases = new QTableView(this);
    tv_cases->setObjectName(u"tv_cases"_s);
    tv_cases->setModel(table_);
    set_font(tv_cases, Face{11});
    tv_cases->horizontalHeader()->setFont(tv_cases->font());
    tv_cases->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv_cases->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click opens the case; F2 edits the name or the note in place.
    tv_cases->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tv_cases->setSortingEnabled(true);
    tv_cases->sortByColumn(CaseTable::Name, Qt::AscendingOrder);
    tv_cases->setWordWrap(false);
    // Tab leaves the list for the buttons, as from any other control; the arrows move in it.
    tv_cases->setTabKeyNavigation(false);
    tv_cases->verticalHeader()->setVisible(false);
    tv_cases->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tv_cases->verticalHeader()->setDefaultSectionSize(tv_cases->fontMetrics().height() * 3 / 2);
    tv_cases->horizontalHeader()->setStretchLastSection(true);
    const Units units = Units::of(this);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        tv_cases->setColumnWidth(column, units(kColumnWidths[column]));
    place(tv_cases, 80, 220, 3040, 1220);

    cb_open = push_button(this, u"cb_open"_s, kOpen, 80, 1500, 420, 108);
    cb_delete = push_button(this, u"cb_delete"_s, kDelete, 560, 1500, 420, 108);
    cb_export = push_button(this, u"cb_export"_s, kExport, 1040, 1500, 420, 108);
    cb_import = push_button(this, u"cb_import"_s, kImport, 1520, 1500, 420, 108);
    cb_recharge = push_button(this, u"cb_recharge"_s, kRecharge, 2000, 1500, 420, 108);
    cb_close = push_button(this, u"cb_close"_s, kClose, 2700, 1500, 420, 108);
    const bool writable = library_.state() == cases::Library::State::Ready;
    cb_delete->setEnabled(writable);
    cb_import->setEnabled(writable);
    cb_recharge->setEnabled(writable);
    if (!writable) tv_cases->setEditTriggers(QAbstractItemView::NoEditTriggers);

    sle_search->setAccessibleName(kSearchName);
    // The clear button Qt adds to the field has no name of its own.
    for (QToolButton* clear : sle_search->findChildren<QToolButton*>())
        clear->setAccessibleName(kClearName);
    tv_cases->setAccessibleName(kTableName);
    st_search->setBuddy(sle_search);
    const QList<QWidget*> order{sle_search, tv_cases,  cb_open,     cb_delete,
                                cb_export,  cb_import, cb_recharge, cb_close};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // Down from the search field goes into the list, as in a file dialog, and so does Enter:
    // there a second Enter opens the case found.
    for (const auto key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), sle_search, nullptr, nullptr, Qt::WidgetShortcut),
                &QShortcut::activated, this, [this] {
                    tv_cases->setFocus();
                    if (!tv_cases->currentIndex().isValid() && table_->rowCount() > 0)
                        tv_cases->setCurrentIndex(table_->index(0, 0));
                });
    connect(new QShortcut(QKeySequence::Delete, tv_cases, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, cb_delete, &QPushButton::click);
}

void CaseLibraryWindow::show_count() {
    QString text = kCount.arg(table_->rowCount());
    if (library_.state() == cases::Library::State::ReadOnly) text += kReadOnly;
    st_count->setText(text);
    // Heard with the list, after every search.
    tv_cases->setAccessibleDescription(text);
}

std::optional<cases::Case> CaseLibraryWindow::current() {
    const QModelIndex index = tv_cases->currentIndex();
    if (!index.isValid()) {
        prompter_.inform(this, kPickFirst);
        return std::nullopt;
    }
    auto c = table_->case_at(index.row());
    if (!c) {
        prompter_.inform(this, c.error().message);
        return std::nullopt;
    }
    return std::move(*c);
}

void CaseLibraryWindow::open_current() {
    chosen_ = current();
    if (chosen_) accept();
}

void CaseLibraryWindow::delete_current() {
    const auto c = current();
    if (!c) return;
    if (!prompter_.confirm(this, kConfirmDelete.arg(c->name))) return;
    if (const auto error = library_.remove(c->id)) prompter_.inform(this, error->message);
    reload();
}

// The saved chart is taken anew only when today's differs, and only when the person agrees.
void CaseLibraryWindow::recharge_current() {
    const auto c = current();
    if (!c) return;
    const auto change = cases::change_since_saved(*c);
    if (!change) return prompter_.inform(this, kSameAsSaved.arg(c->name));
    if (!prompter_.confirm(this, kConfirmRecharge.arg(cases::change_line(*change)))) return;
    if (const auto error = library_.recharge(*c)) prompter_.inform(this, error->message);
    reload();
}

void CaseLibraryWindow::export_to(const QString& path) {
    const auto all = library_.all();
    if (!all) return prompter_.inform(this, all.error().message);
    const auto error = cases::write_csv_file(path, *all);
    prompter_.inform(this, error ? error->message : kExported.arg(all->size()).arg(path));
}

// The work runs here, on the thread of the library's connection; once shown, the dialog lets
// the windows redraw between its steps. The list is not redrawn meanwhile: it may read the
// library as it draws, and the work holds the library half changed in its transaction.
template <typename Work>
auto CaseLibraryWindow::with_progress(const QString& label, Work work) {
    QProgressDialog progress(label, kCancel, 0, kProgressSteps, this);
    progress.setObjectName(u"dlg_progress"_s);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    progress.setAutoReset(false);
    progress.setValue(0);
    tv_cases->setUpdatesEnabled(false);
    auto outcome = work([&progress](qint64 done, qint64 total) {
        progress.setValue(total > 0 ? int(done * kProgressSteps / total) : 0);
        return !progress.wasCanceled();
    });
    tv_cases->setUpdatesEnabled(true);
    progress.close();
    return outcome;
}

void CaseLibraryWindow::import_from(const QString& path) {
    // Rows of names the library has are skipped only when the person says so.
    const auto taken = cases::taken_names(library_, path);
    if (!taken) return prompter_.inform(this, taken.error().message);
    if (*taken > 0 && !prompter_.confirm(this, kSkipTaken.arg(*taken))) return;
    const auto taking = *taken > 0 ? cases::TakenNames::Skip : cases::TakenNames::Refuse;
    const cases::ImportOutcome outcome =
        with_progress(kImporting, [&](const cases::Progress& progress) {
            return cases::import_csv_file(library_, path, taking, progress);
        });
    reload();
    prompter_.inform(this, outcome.cancelled ? kImportCancelled : import_message(outcome));
}

// Cuts from the end, which counts on the report closing with one line for each refused row. With
// 13 refused rows unlisted is 3: the last three lines go and ……其余3行从略。 takes their place. With 10
// or fewer nothing is cut, and an outcome that is not ok() keeps its full text.
QString CaseLibraryWindow::import_message(const cases::ImportOutcome& outcome) {
    QStringList lines = cases::import_report(outcome);
    const qsizetype unlisted = outcome.refused.size() - kRefusedListed;
    if (outcome.ok() && unlisted > 0) {
        lines.resize(lines.size() - unlisted);
        lines.append(kMoreRefused.arg(unlisted));
    }
    return lines.join(u'\n');
}

// The file dialog of 导出… and 导入…, in the folder last used; only an export offers a name.
QString CaseLibraryWindow::ask_file(const QString& title, const QString& offered, bool library) {
    QFileDialog dialog(this, title, dialog_folder(), library ? kBackupFilter : kCsvFilter);
    dialog.setObjectName(u"cases_file_dialog"_s);
    if (offered.isEmpty()) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(library ? u"sqlite"_s : u"csv"_s);
        dialog.selectFile(offered);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    remember_dialog_folder(path);
    return path;
}

void CaseLibraryWindow::ask_export() {
    // The day in the name, so that exports of several days lie side by side.
    const QString path =
        ask_file(kExport, kExportName.arg(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
    if (!path.isEmpty()) export_to(path);
}

void CaseLibraryWindow::back_up_to(const QString& path) {
    const auto copied = with_progress(kBackingUp, [&](const cases::Progress& progress) {
        return library_.back_up(path, progress);
    });
    prompter_.inform(this, copied ? cases::backup_line(*copied, path) : copied.error().message);
}

void CaseLibraryWindow::restore_from(const QString& path) {
    if (!prompter_.confirm(this, kConfirmRestore.arg(path, library_.before_restore_path()))) return;
    const auto restored = with_progress(kRestoring, [&](const cases::Progress& progress) {
        return library_.restore(path, progress);
    });
    reload();
    prompter_.inform(this,
                     restored ? cases::restore_line(*restored, path, library_.before_restore_path())
                              : restored.error().message);
}

void CaseLibraryWindow::ask_import() {
    const QString path = ask_file(kImport, QString());
    if (!path.isEmpty()) import_from(path);
}
}  // namespace varnel::ui
