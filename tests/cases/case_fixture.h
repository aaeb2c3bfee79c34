#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "cases/case.h"

// Cases every test of the library uses: a lunar pick and a Gregorian clock time with true
// solar time, each with the chart the main window shows for it.
namespace case_fixture {
inline varnel::cases::Case lunar_case(const QString& name) {
    varnel::cases::Case c;
    c.name = name;
    c.birth = varnel::engine::LunarBirth{{1986, 4, 24, false}, varnel::engine::Branch::Wu};
    c.sex = varnel::engine::Sex::Female;
    c.note = QStringLiteral("备注，带逗号和\"引号\"\n第二行");
    return c;
}

inline varnel::cases::Case gregorian_case(const QString& name) {
    varnel::cases::Case c;
    c.name = name;
    varnel::engine::BirthMoment moment;
    moment.date = QDate(1986, 6, 1);
    moment.time = QTime(12, 30);
    moment.zone = QStringLiteral("Asia/Shanghai");
    moment.longitude = 116.4;
    c.birth = moment;
    return c;
}

// The whole file, to compare before and after.
QByteArray file_bytes(const QString& path);

// Runs statements on a SQLite file through a connection of the test's own, as another program
// (or the sqlite3 shell) would have written it; a statement that fails fails the test.
void write_by_hand(const QString& path, const QStringList& statements);
}  // namespace case_fixture
