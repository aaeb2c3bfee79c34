#pragma once
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <utility>

#include "core/file_device.h"

namespace varnel::access {
// The disk a password write goes through, as every replaced file does.
using core::disk;
using core::FileDevice;

// The password file's name; the program keeps it in the folder it is started in.
inline const QString kPasswordFileName = QStringLiteral("data1.txt");
inline constexpr char kGuardOn = '6';
inline constexpr char kGuardOff = '5';
// Our own line is nine bytes; a reader never looks further into a file than this.
inline constexpr qsizetype kReadLimit = 4096;

// The password in force while the file holds nothing, as the installation set it; the settings
// window tells the user.
QString initial_password();

// Stored lines, digests and flags are bytes: a file not written by us may hold anything.
QByteArray f_password_digest(const QString& typed);
// The first line of the file with its blanks trimmed, after a leading UTF-8 byte-order mark;
// empty for a missing, empty, unreadable or folder path. Reads a bounded prefix only.
QByteArray f_read_password_line(const QString& path);
// Replaces the file atomically with line + CR LF; true only when every byte of it reached the
// disk and the new file took the old one's place. After any failure the file still holds its
// old content.
bool f_write_password_line(const QByteArray& line, const QString& path);
// The same through the given device; tests pass one that fails where a disk may.
bool f_write_password_line(const QByteArray& line, const QString& path, FileDevice& device);
QByteArray f_guard_flag(const QByteArray& stored_line);
QByteArray f_stored_digest(const QByteArray& stored_line);
QByteArray f_stored_line(const QByteArray& digest, const QByteArray& flag);

// The initial password's digest with the guard off; stands in for an empty file where the
// settings window needs a line.
QByteArray default_password_line();
// Bytes of a typed password in the GBK code page after trimming blanks.
int password_byte_length(const QString& typed);

// One password file: where it is and the disk it goes through. The application makes it from
// the path it was given and hands it to the windows, which read and write only through it.
class PasswordFile {
public:
    // A bare path is the file on the real disk.
    PasswordFile(QString path, FileDevice& device = disk())  // NOLINT(google-explicit-constructor)
        : path_(std::move(path)), device_(&device) {}

    const QString& path() const { return path_; }
    // The data folder it lies in, which also holds the case library and settings.ini.
    QString folder() const { return QFileInfo(path_).absolutePath(); }
    QByteArray read_line() const { return f_read_password_line(path_); }
    bool write_line(const QByteArray& line) const {
        return f_write_password_line(line, path_, *device_);
    }

private:
    QString path_;
    FileDevice* device_;
};
}  // namespace varnel::access
