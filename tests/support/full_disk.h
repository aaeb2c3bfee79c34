#pragma once
#include <QString>
#include <QTemporaryDir>

namespace test_support {
// A small tmpfs mounted over a fresh temporary folder for as long as this lives, so a test can
// fill a real file system. Mounting needs root; `skip_reason` says why there is none.
class SmallFileSystem {
public:
    // `size` as mount(8) takes it; the default holds a password file and a small reading.
    explicit SmallFileSystem(const char* size = "64k");
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return skip_reason_.isEmpty(); }
    const QString& skip_reason() const { return skip_reason_; }
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Takes every free block with the file "filler", as a download or a log would.
    bool fill() const;

private:
    QTemporaryDir dir_;
    QString skip_reason_;
};
}  // namespace test_support
