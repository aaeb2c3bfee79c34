/*
 * Reads a whole file into memory; one that cannot be opened gives an empty array, just as an empty
 * file does.
 */
#include "tests/cases/case_fixture.h"

#include <QFile>

namespace case_fixture {
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}
}  // namespace case_fixture
