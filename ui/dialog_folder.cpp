#include "ui/dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace varnel::ui {
namespace {
// Kept for the run only.
QString& last_folder() {
    static QString folder;
    return folder;
}
}  // namespace

QString dialog_folder() {
    if (const QString& last = last_folder(); !last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void remember_dialog_folder(const QString& file) { last_folder() = QFileInfo(file).absolutePath(); }
}  // namespace varnel::ui
