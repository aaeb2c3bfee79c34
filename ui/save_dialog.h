#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "document/files.h"

class QWidget;

namespace varnel::ui {
// Where the person wants the reading, and as what.
struct SaveTarget {
    QString path;
    document::FileKind kind;
};

// The save dialog: PDF or text, in the folder last saved to in this run (at first the documents
// folder), offering a name from the birth data; it asks before it replaces a file. Nothing when
// the person cancels.
std::optional<SaveTarget> ask_save_target(QWidget* parent, const document::Reading& reading);
// The same for another paper: its dialog's title, and the name to offer for each kind.
std::optional<SaveTarget> ask_save_target(
    QWidget* parent, const QString& title,
    const std::function<QString(document::FileKind)>& proposed_name);

class Prompter;
// Writes a paper where the person chose, if they chose: `write` gives the problem, or nothing
// when the file is written. The next save dialog of this run opens in the folder of a file just
// saved; a problem is told after "保存失败：".
void save_to(const std::optional<SaveTarget>& target, Prompter& prompter, QWidget* parent,
             const std::function<QString(const SaveTarget&)>& write);
}  // namespace varnel::ui
