#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "access/password_file.h"

namespace test_support {
// A fresh temporary folder for one test and the password file's place in it. The tests write
// and read the file here byte for byte, past the functions they check.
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
