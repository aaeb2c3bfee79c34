#pragma once
#include <QString>

namespace varnel::core {
// Where a file dialog opens: `last_used` (the folder the person last saved to) while it is still
// a folder; else the documents folder, and a desktop without one still has a home.
QString starting_folder(const QString& last_used = {});
}  // namespace varnel::core
