/*
 * Writes and reads whole files for the tests and ties that to one temporary folder, where put,
 * content and exists reach the password file through file(), so its name comes from one constant.
 */
#include "tests/support/password_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace test_support {
void put_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed check returns from this helper only: the calling test carries on, already marked as
    // failed.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray file_content(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray file_snapshot(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

PasswordFolder::PasswordFolder() { QVERIFY(dir_.isValid()); }

PasswordFolder::~PasswordFolder() {
    // A test may have left the folder read-only; it must still go.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString PasswordFolder::file() const { return path(varnel::access::kPasswordFileName); }

void PasswordFolder::put(const QByteArray& bytes) const { put_file(file(), bytes); }

QByteArray PasswordFolder::content() const { return file_content(file()); }

bool PasswordFolder::exists() const { return QFileInfo(file()).isFile(); }
}  // namespace test_support
