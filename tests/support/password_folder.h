#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "access/password_file.h"

namespace test_support {
// The tests write and read files byte for byte, past the functions they check.
// Makes these bytes the whole file.
void put_file(const QString& path, const QByteArray& bytes);
// What the file holds; empty when there is none.
QByteArray file_content(const QString& path);
// What the file holds, or "(no file)" where there is none, so that a check that nothing
// changed tells a missing file from an empty one.
QByteArray file_snapshot(const QString& path);

// A fresh temporary folder for one test and the password file's place in it.
class PasswordFolder {
public:
    PasswordFolder();
    ~PasswordFolder();
    PasswordFolder(const PasswordFolder&) = delete;
    PasswordFolder& operator=(const PasswordFolder&) = delete;

    bool valid() const { return dir_.isValid(); }
    QString folder() const { return dir_.path(); }
    // A file of this name in the folder.
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The password file, under the name the program gives it.
    QString file() const;
    // Makes these bytes the whole password file.
    void put(const QByteArray& bytes) const;
    // What the password file holds; empty when there is none.
    QByteArray content() const;
    bool exists() const;

private:
    QTemporaryDir dir_;
};
}  // namespace test_support
