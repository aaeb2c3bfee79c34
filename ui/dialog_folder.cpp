#include "ui/dialog_folder.h"

#include <QFileInfo>

#include "core/starting_folder.h"

namespace varnel::ui {
namespace {
// Kept for the run only: the next start begins in the documents folder again.
QString& last_folder() {
    static QString folder;
    return folder;
}
}  // namespace

QString dialog_folder() { return core::starting_folder(last_folder()); }

void remember_dialog_folder(const QString& file) { last_folder() = QFileInfo(file).absolutePath(); }
}  // namespace varnel::ui
