#pragma once
#include <QString>

namespace varnel::ui {
// Where a file dialog opens: the folder of the last file saved or opened in this run while it is
// still there; at first, and on the next start, the documents folder (a desktop without one
// still has a home).
QString dialog_folder();
// The folder of `file` is where the next dialog opens.
void remember_dialog_folder(const QString& file);
}  // namespace varnel::ui
