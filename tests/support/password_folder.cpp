#include "tests/support/password_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace test_support {
PasswordFolder::PasswordFolder() { QVERIFY(dir_.isValid()); }

PasswordFolder::~PasswordFolder() {
    // A test may have left the folder read-only; it must still go.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString PasswordFolder::file() const { return path(varnel::access::kPasswordFileName); }

void PasswordFolder::put(const QByteArray& bytes) const {
    QFile f(file());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray PasswordFolder::content() const {
    QFile f(file());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool PasswordFolder::exists() const { return QFileInfo(file()).isFile(); }
}  // namespace test_support
