/*
 * Mounts a tmpfs in the constructor, keeps the reason when that fails, which is what `mounted()`
 * goes by, and detaches it in the destructor.
 */
#include "tests/support/full_disk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace test_support {
SmallFileSystem::SmallFileSystem(const char* size) {
    if (::geteuid() != 0) {
        skip_reason_ = u"mounting a small file system to fill needs root"_s;
    } else if (!dir_.isValid()) {
        skip_reason_ = u"no temporary folder to mount on"_s;
    } else if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                       QByteArray("mode=0700,size=").append(size).constData()) != 0) {
        skip_reason_ = u"this machine does not let us mount a tmpfs: "_s +
                       QString::fromLocal8Bit(std::strerror(errno));
    }
}

SmallFileSystem::~SmallFileSystem() {
    // Runs before `dir_` removes its folder; MNT_DETACH lets go even while files are still open.
    if (mounted()) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

// Call it only when `mounted()` is true, or it fills the disk under the temporary folder instead.
bool SmallFileSystem::fill() const {
    QFile filler(path(u"filler"_s));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size()) {
    }
    return filler.size() > 0;
}
}  // namespace test_support
