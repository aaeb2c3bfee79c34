#pragma once
#include <QString>

namespace varnel::ui {
// Where the file dialogs of the windows open: the folder of the last file saved or opened through
// one of them in this run, while it is still there; at first, and on the next start, the folder
// core::starting_folder gives (the documents folder).
QString dialog_folder();
// The folder of `file` is where the next dialog opens.
void remember_dialog_folder(const QString& file);
}  // namespace varnel::ui
