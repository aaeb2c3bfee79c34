#pragma once
#include <QByteArrayView>
#include <QString>

#include "core/file_device.h"

namespace varnel::core {
// Who may read a file that did not exist before; an existing one keeps its own permissions.
enum class NewFile {
    Shared,   // as the umask allows, like any file the user makes
    Private,  // its owner only
};

// Puts `bytes` at `path` so that the name never shows a partial file: they go to a temporary
// file in the same folder, which is synced and then renamed over the old one, and the folder is
// synced after the rename. After any failure the old file is as it was and nothing is left
// beside it.
//
// What is at `path` and is not a regular file is never replaced: a character device or a pipe
// is written to as it stands (as the shell's `>` would), a folder or anything else is refused.
// A temporary file of ours that an earlier write left behind, killed half-way, is removed
// first. Through a symbolic link the file it points to is written, and the link stays, also when
// that file is not there yet.
//
// Gives nothing on success, else the reason in the user's words, naming the path.
QString replace_file(const QString& path, QByteArrayView bytes, FileDevice& device = disk(),
                     NewFile new_file = NewFile::Shared);
}  // namespace varnel::core
