/*
 * Reads files whole and runs SQL on a SQLite file without going through the library.
 */
#include "tests/cases/case_fixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace case_fixture {
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void write_by_hand(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("by-hand"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& statement : statements) QVERIFY(QSqlQuery(db).exec(statement));
        db.close();
    }
    // Qt wants no QSqlDatabase or query left on a connection when it is removed, hence the inner
    // scope above.
    QSqlDatabase::removeDatabase(QStringLiteral("by-hand"));
}
}  // namespace case_fixture
