/*
 * Asks for a path and a file kind, then runs the caller's writer on the answer and reports a
 * failure. Both forms of ask_save_target end in the same dialog; the one for a reading only
 * supplies the title and the names to offer. Cancelling gives an empty target, which save_to
 * passes over in silence, so a caller can hand the result straight on.
 */
#include "ui/save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "ui/dialog_folder.h"
#include "ui/prompter.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
using document::FileKind;

const QString kTitle = u"保存命理详解"_s;
const QString kPdfFilter = u"PDF 文件 (*.pdf)"_s;
const QString kTextFilter = u"文本文件 (*.txt)"_s;
const QString kSaveFailed = u"保存失败："_s;

// Any filter other than the text one counts as PDF.
FileKind kind_of_filter(const QString& filter) {
    return filter == kTextFilter ? FileKind::Text : FileKind::Pdf;
}

QString suffix(FileKind kind) { return kind == FileKind::Pdf ? u"pdf"_s : u"txt"_s; }

}  // namespace

void save_to(const std::optional<SaveTarget>& target, Prompter& prompter, QWidget* parent,
             const std::function<QString(const SaveTarget&)>& write) {
    if (!target) return;
    // The folder is remembered only after a successful write, so a failed one leaves the next
    // dialog's starting folder as it was.
    if (const QString problem = write(*target); problem.isEmpty())
        remember_dialog_folder(target->path);
    else
        prompter.inform(parent, kSaveFailed + problem);
}

std::optional<SaveTarget> ask_save_target(QWidget* parent, const document::Reading& reading) {
    return ask_save_target(
        parent, kTitle, [&](FileKind kind) { return document::proposed_file_name(reading, kind); });
}

std::optional<SaveTarget> ask_save_target(QWidget* parent, const QString& title,
                                          const std::function<QString(FileKind)>& proposed_name) {
    QFileDialog dialog(parent, title, dialog_folder());
    dialog.setObjectName(u"save_dialog"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kPdfFilter, kTextFilter});
    dialog.selectNameFilter(kPdfFilter);
    dialog.setDefaultSuffix(suffix(FileKind::Pdf));
    dialog.selectFile(proposed_name(FileKind::Pdf));
    // The name offered follows the kind picked, unless the person has typed one of their own.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const FileKind kind = kind_of_filter(filter);
        // With two kinds, the one not picked is the one offered until now: when text is picked, a
        // name still equal to the PDF proposal is replaced, and any other name stays.
        const FileKind other = kind == FileKind::Pdf ? FileKind::Text : FileKind::Pdf;
        dialog.setDefaultSuffix(suffix(kind));
        const QStringList typed = dialog.selectedFiles();
        if (typed.isEmpty() || QFileInfo(typed.first()).fileName() == proposed_name(other))
            dialog.selectFile(proposed_name(kind));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    return SaveTarget{path, document::file_kind(path, kind_of_filter(dialog.selectedNameFilter()))};
}
}  // namespace varnel::ui
