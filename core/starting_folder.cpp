/*
 * Takes the first candidate that is a folder at the time of the call, so one deleted since falls
 * through, at last to home.
 */
#include "core/starting_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace varnel::core {
QString starting_folder(const QString& last_used) {
    if (!last_used.isEmpty() && QFileInfo(last_used).isDir()) return last_used;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
}  // namespace varnel::core
