#include "access/password_file.h"

#include <QFile>
#include <QFileInfo>

#include "access/gbk.h"
#include "access/installation_settings.h"
#include "core/blanks.h"
#include "core/replace_file.h"

namespace varnel::access {
namespace {
constexpr QByteArrayView kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Byte k of the text counted from its end (k = 1 is the last byte); 0 past the start.
int byte_from_end(const QByteArray& bytes, qsizetype k) {
    return k <= bytes.size() ? static_cast<unsigned char>(bytes.at(bytes.size() - k)) : 0;
}

// A file nobody may write to is left alone, whoever we run as: the owner made it read-only on
// purpose, and the replacing rename would otherwise go through for a privileged user.
bool marked_read_only(const QFileInfo& info) {
    // The "user" bit is left out: it tells what we may do, and root may do anything.
    constexpr auto kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !(info.permissions() & kAnyWrite);
}
}  // namespace

QString initial_password() { return QString::fromUtf8(installation::kInitialPasswordUtf8); }

QByteArray f_password_digest(const QString& typed) {
    // Reversing the bytes makes b1 the last byte: only the last five bytes count.
    const QByteArray bytes = gbk_bytes(core::trim_blanks(typed));
    const int b1 = byte_from_end(bytes, 1), b2 = byte_from_end(bytes, 2),
              b3 = byte_from_end(bytes, 3), b4 = byte_from_end(bytes, 4),
              b5 = byte_from_end(bytes, 5);
    // At most 16646655 + 9999999: well inside an int.
    const int d = ((b1 * b2 + b3) * b4 + b5) + installation::kDigestAddend;
    return QByteArray::number(d);
}

QByteArray f_read_password_line(const QString& path) {
    // Only a regular file is read: a folder, a pipe or a device named like the file would fail
    // or block, and means no password file.
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray prefix = file.read(kReadLimit);
    // Our lines are ASCII digits, so a UTF-8 byte-order mark in front can only be an editor's;
    // left in, it would push the guard flag off byte 6.
    if (prefix.startsWith(kUtf8ByteOrderMark)) prefix.remove(0, kUtf8ByteOrderMark.size());
    qsizetype end = 0;
    while (end < prefix.size() && prefix.at(end) != '\n' && prefix.at(end) != '\r') ++end;
    return core::trim_blanks(prefix.left(end));
}

bool f_write_password_line(const QByteArray& line, const QString& path) {
    return f_write_password_line(line, path, disk());
}

bool f_write_password_line(const QByteArray& line, const QString& path, FileDevice& device) {
    const QFileInfo info(path);
    // Not even a device or a pipe named like the file takes the line: it would not keep it.
    if (info.exists() && (!info.isFile() || marked_read_only(info))) return false;
    // No direct-write fallback: writing in place would empty the file before the new line is
    // in, and a kill or a full disk at that moment loses the password. A folder that cannot
    // take a temporary file makes the write fail with the old line kept. A new password file
    // is for its owner's eyes only.
    return core::replace_file(path, line + "\r\n", device, core::NewFile::Private).isEmpty();
}

QByteArray f_guard_flag(const QByteArray& stored_line) {
    return stored_line.size() >= 6 ? stored_line.mid(5, 1) : QByteArray();
}

QByteArray f_stored_digest(const QByteArray& stored_line) {
    return stored_line.left(5) + stored_line.mid(6);
}

QByteArray f_stored_line(const QByteArray& digest, const QByteArray& flag) {
    return digest.left(5) + flag + digest.mid(5);
}

QByteArray default_password_line() {
    return f_stored_line(f_password_digest(initial_password()), QByteArray(1, kGuardOff));
}

int password_byte_length(const QString& typed) {
    return static_cast<int>(gbk_bytes(core::trim_blanks(typed)).size());
}
}  // namespace varnel::access
