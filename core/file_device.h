#pragma once
#include <QByteArrayView>
#include <QString>

namespace varnel::core {
// The few calls through which a file's new bytes reach the disk. The program uses disk();
// a test puts in one that writes short or fails, the way a full or broken disk does.
class FileDevice {
public:
    virtual ~FileDevice() = default;
    // Writes the bytes to the open file; how many reached it, -1 when none did.
    virtual qint64 write(int descriptor, QByteArrayView bytes) = 0;
    // Makes what was written to the open file durable; false when the disk refused.
    virtual bool sync(int descriptor) = 0;
    // Makes a rename inside the folder durable; false when the disk refused.
    virtual bool sync_folder(const QString& folder) = 0;
};

// The real disk, through the system calls themselves: no buffer of ours hides an error.
FileDevice& disk();
}  // namespace varnel::core
