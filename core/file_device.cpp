#include "core/file_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace varnel::core {
namespace {
bool sync_descriptor(int descriptor) {
    while (::fsync(descriptor) != 0)
        if (errno != EINTR) return false;
    return true;
}

class Disk final : public FileDevice {
public:
    qint64 write(int descriptor, QByteArrayView bytes) override {
        // The system may take fewer bytes than asked; go on until all are in or it refuses.
        qint64 written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(descriptor, bytes.data() + written,
                                      static_cast<size_t>(bytes.size() - written));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += n;
        }
        return written == 0 && !bytes.isEmpty() ? -1 : written;
    }

    bool sync(int descriptor) override { return sync_descriptor(descriptor); }

    bool sync_folder(const QString& folder) override {
        const int descriptor =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) return false;
        const bool synced = sync_descriptor(descriptor);
        ::close(descriptor);
        return synced;
    }
};
}  // namespace

FileDevice& disk() {
    // It holds no state, so one for the whole program is enough.
    static Disk real;
    return real;
}
}  // namespace varnel::core
