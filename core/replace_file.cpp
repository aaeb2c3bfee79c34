#include "core/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace varnel::core {
namespace {
// The temporary file is "NAME.varnel-" and six letters or digits: the program's name in it keeps
// the clean-up of stale ones away from anything a person or another program put there.
const QString kTemporaryMark = u".varnel-"_s;
constexpr qsizetype kRandomLength = 6;

// What went wrong, then the system's own words for it (in Chinese where Qt's translations
// have them).
QString reason(const QString& what, const QString& why) { return u"%1（%2）"_s.arg(what, why); }
QString system_reason(const QString& what, int error) {
    return reason(what, qt_error_string(error ? error : EIO));
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool is_our_temporary(const QString& name, const QString& prefix) {
    if (name.size() != prefix.size() + kRandomLength || !name.startsWith(prefix)) return false;
    for (const QChar c : QStringView(name).sliced(prefix.size())) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

// A write killed half-way (kill -9, a power cut) leaves its temporary file beside the target.
// Only names of our own pattern go, only regular files we own, and only when no running write
// holds the lock each write keeps on its temporary file until the rename.
void remove_stale_temporaries(const QString& folder, const QString& target_name) {
    const QString prefix = target_name + kTemporaryMark;
    const int directory = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : names) {
        if (!is_our_temporary(name, prefix)) continue;
        const QByteArray entry = native(name);
        const int descriptor = ::openat(directory, entry.constData(),
                                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat opened {};
        struct stat named {};
        // The name must still be the file that was checked and locked when it goes.
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
            opened.st_uid == ::geteuid() && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(directory, entry.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(directory, entry.constData(), 0);
        ::close(descriptor);
    }
    ::close(directory);
}

// Creates the temporary file beside the target under a fresh name of our pattern; the system
// applies the umask to a shared one, as to any file the user makes. Gives -1 with errno set
// when none can be made.
int create_temporary(const QString& folder, const QString& target_name, NewFile new_file,
                     QByteArray* name) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const mode_t mode = new_file == NewFile::Private
                            ? S_IRUSR | S_IWUSR
                            : S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    const QByteArray stem = native(QDir(folder).filePath(target_name + kTemporaryMark));
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = stem;
        for (qsizetype i = 0; i < kRandomLength; ++i)
            name->append(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        const int descriptor =
            ::open(name->constData(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// A device or a pipe takes the bytes as they come, as the shell's `>` gives them: there is no
// file to replace, and replacing its name would destroy it (/dev/null for everyone). Such a
// target cannot be synced, so it is not.
QString write_in_place(const QString& path, QByteArrayView bytes, FileDevice& device) {
    const QString what = u"无法写入文件 %1"_s.arg(path);
    const int descriptor = ::open(native(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return system_reason(what, errno);
    errno = 0;
    const bool whole = device.write(descriptor, bytes) == bytes.size();
    const int error = errno;
    if (::close(descriptor) != 0 && whole) return system_reason(what, errno);
    return whole ? QString() : system_reason(what, error);
}

QString replace_regular(const QString& path, const QString& target, const struct stat* existing,
                        QByteArrayView bytes, FileDevice& device, NewFile new_file) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    remove_stale_temporaries(folder, info.fileName());

    QByteArray temporary;
    const int descriptor = create_temporary(folder, info.fileName(), new_file, &temporary);
    if (descriptor < 0) return system_reason(u"无法在该位置创建文件 %1"_s.arg(path), errno);
    // Tells a later write that this temporary file is in use, for as long as we are running.
    ::flock(descriptor, LOCK_EX | LOCK_NB);
    const auto fail = [&](const QString& what, int error) {
        ::close(descriptor);
        ::unlink(temporary.constData());
        return system_reason(what.arg(path), error);
    };
    // An existing file keeps its permissions.
    if (existing && ::fchmod(descriptor, existing->st_mode & 07777) != 0)
        return fail(u"无法在该位置创建文件 %1"_s, errno);

    // Every byte goes to the disk at the write itself, so a full disk shows there; synced
    // before the rename, so the new name never points at bytes that are not on the disk.
    errno = 0;
    if (device.write(descriptor, bytes) != bytes.size()) return fail(u"无法写入文件 %1"_s, errno);
    errno = 0;
    if (!device.sync(descriptor)) return fail(u"无法写入文件 %1"_s, errno);
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return system_reason(u"无法写完文件 %1"_s.arg(path), error);
    }
    if (::rename(temporary.constData(), native(target).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return system_reason(u"无法写完文件 %1"_s.arg(path), error);
    }
    // The rename is an entry of the folder: only a synced folder keeps it through a power cut.
    // The new file is in place by now whatever the folder's sync says, so it cannot undo the
    // success.
    device.sync_folder(folder);
    return {};
}
}  // namespace

namespace {
// Where a symbolic link that points at nothing would have its file: the link's own text, read
// from the folder of the link, link after link. The path itself when it is no link.
QString end_of_links(const QString& path) {
    QString at = path;
    // As many links as the system follows before it gives up.
    for (int hops = 0; hops < 40 && QFileInfo(at).isSymLink(); ++hops) {
        const QString target = QFile::symLinkTarget(at);
        if (target.isEmpty()) break;
        at = target;
    }
    return at;
}
}  // namespace

QString replace_file(const QString& path, QByteArrayView bytes, FileDevice& device,
                     NewFile new_file) {
    struct stat status {};
    // Missing, or behind a folder that is not there or is a file: the temporary file's creation
    // then says why in the system's words. A link to a file not yet there stays a link: the file
    // is made where it points, as the shell's `>` would.
    if (::stat(native(path).constData(), &status) != 0)
        return replace_regular(path, end_of_links(path), nullptr, bytes, device, new_file);
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode))
        return write_in_place(path, bytes, device);
    const QString what = u"无法写入文件 %1"_s.arg(path);
    if (S_ISDIR(status.st_mode)) return reason(what, u"这是一个文件夹"_s);
    // A disk (a block device) or a socket is no place for a reading.
    if (!S_ISREG(status.st_mode)) return reason(what, u"这不是普通文件"_s);
    // Nobody's file is replaced against its permissions; the rename alone would not ask.
    if (::access(native(path).constData(), W_OK) != 0) return system_reason(what, errno);
    // Through a symbolic link the file it points to is replaced, and the link stays.
    const QString target = QFileInfo(path).isSymLink() ? QFileInfo(path).canonicalFilePath() : path;
    return replace_regular(path, target, &status, bytes, device, new_file);
}
}  // namespace varnel::core
