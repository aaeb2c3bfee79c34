#pragma once
// The astronomical calendar of data/lunar_years.tsv, and the chart counted from it by hand: the
// year pillar from a 甲子 year, the day pillar from a 甲子 day, month and hour pillars from the
// printed tables. Nothing here asks the engine, so the engine's answers can be checked against it.
#include <QDate>
#include <QFile>
#include <QList>
#include <QTest>
#include <optional>

#include "tests/engine/reference_tables.h"

namespace reference {
// One year of the astronomical calendar.
struct CalendarYear {
    int year = 0;
    QDate first_day;
    QList<int> months;  // lengths of months 1..12, the leap month not included
    int leap_month = 0;
    int leap_days = 0;
};

inline QList<CalendarYear> read_calendar() {
    QFile file(QFINDTESTDATA("data/lunar_years.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QList<CalendarYear> years;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList fields = line.split(u'\t');
        CalendarYear year;
        year.year = fields.at(0).toInt();
        year.first_day = QDate::fromString(fields.at(1), Qt::ISODate);
        for (const QString& length : fields.at(2).split(u',')) year.months.append(length.toInt());
        if (fields.at(3) != u"-"_s) {
            year.leap_month = fields.at(3).toInt();
            year.leap_days = fields.at(5).toInt();
        }
        years.append(year);
    }
    return years;
}

// The Gregorian day of an ordinary month's day. Days are counted on from the month's first, so
// a day 30 of a 29-day month is the next month's first day, as the pick lists allow it.
inline QDate gregorian_day(const CalendarYear& year, int month, int day) {
    int days = day - 1;
    for (int m = 1; m < month; ++m) days += year.months.at(m - 1);
    if (year.leap_month != 0 && year.leap_month < month) days += year.leap_days;
    return year.first_day.addDays(days);
}

inline int fold60(qint64 n) { return int((n % 60 + 60) % 60); }

// 1924 was a 甲子 year.
inline QString year_pillar(int year) { return kCycle.at(fold60(year - 1924)); }

// 1 October 1949 was a 甲子 day.
inline QString day_pillar(QDate day) { return kCycle.at(fold60(QDate(1949, 10, 1).daysTo(day))); }

inline int stem_group(const QString& pillar) {
    for (int group = 0; group < 5; ++group)
        if (kStemGroups.at(group).contains(pillar.left(1))) return group;
    return -1;
}

// The nine characters of the chart: four pillars and the animal of the year's branch.
inline QString chart_record(const CalendarYear& year, int month, int day, const QString& branch) {
    const QString year_pair = year_pillar(year.year);
    const QString day_pair = day_pillar(gregorian_day(year, month, day));
    const QString month_pair = kMonthTable.at(month - 1).pillar.at(stem_group(year_pair));
    const QString hour_pair =
        kHourTable.at(kBranches.indexOf(branch)).pillar.at(stem_group(day_pair));
    return year_pair + month_pair + day_pair + hour_pair +
           kAnimals.mid(kBranches.indexOf(year_pair.right(1)), 1);
}
}  // namespace reference
