// The table of solar terms the build makes from libnova, held against a second ephemeris and
// against the moments almanacs print, and the look-ups a chart makes in it.
#include <QFile>
#include <QTest>
#include <QTimeZone>

#include "engine/calendar/solar_terms.h"

using namespace Qt::StringLiterals;
using namespace varnel::engine;

namespace {
// Reads a wall-clock text and labels it UTC without moving its digits: "2024-02-04 16:27" stays
// 16:27. The look-ups below take and give China standard time carried in the same way, so readings
// can be compared and subtracted whatever zone the machine is in.
QDateTime clock(const QString& text) {
    QDateTime reading = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
    reading.setTimeZone(QTimeZone::utc());
    return reading;
}
}  // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to give rows to the slot of the same name without that ending. Q_OBJECT in a .cpp is why
// the .moc file is included at the end.
class TestSolarTerms : public QObject {
    Q_OBJECT
private slots:
    void within_a_minute_of_a_second_ephemeris();
    void as_almanacs_print_them_data();
    void as_almanacs_print_them();
    void ends_of_the_range();
    void jie_around_a_moment_data();
    void jie_around_a_moment();
    void months_of_the_jie();
    void texts();
};

// tests/engine/data/solar_terms.tsv comes from PyEphem (libastro's VSOP87 with its own
// precession, nutation, aberration and ΔT), by solar_terms_from_ephem.py beside it: every term
// of every tabled year, 1900-2100 and the year either side.
void TestSolarTerms::within_a_minute_of_a_second_ephemeris() {
    QFile file(QFINDTESTDATA("data/solar_terms.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    int worst = 0;
    QString worst_line;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList fields = line.split(u'\t');
        QCOMPARE(fields.size(), 3);
        const int year = fields[0].toInt();
        const QList<SolarTerm> terms = solar_terms(year);
        QCOMPARE(terms.size(), 24);
        // The place of the name among the names serves as index into the year's terms, which works
        // only while both lists keep the same order. An unknown name gives -1 and stops the test
        // before the look-up.
        const int index = int(solar_term_names().indexOf(fields[1]));
        QVERIFY2(index >= 0, qPrintable(line));
        // Whole minutes, the rest cut off: 90 seconds either way counts as 1.
        const qint64 off = std::abs(terms[index].at.secsTo(clock(fields[2])) / 60);
        if (off > worst) {
            worst = int(off);
            worst_line = line + u" against "_s + minute_text(terms[index].at);
        }
        ++checked;
    }
    QCOMPARE(checked, (last_solar_term_year() - first_solar_term_year() + 1) * 24);
    // 201 years of 24 terms make 4824. The check above only ties the file to the engine's range,
    // and both could shrink together.
    QVERIFY2(checked >= 4824, "the table holds 1900-2100 whole");
    QVERIFY2(worst <= 1, qPrintable(worst_line));
}

void TestSolarTerms::as_almanacs_print_them_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("at");
    // China standard time, as the almanacs of these years print them.
    QTest::newRow("立春 2026") << 2026 << u"立春"_s << u"2026-02-04 04:02"_s;
    QTest::newRow("立春 2025") << 2025 << u"立春"_s << u"2025-02-03 22:10"_s;
    QTest::newRow("立春 2024") << 2024 << u"立春"_s << u"2024-02-04 16:27"_s;
    QTest::newRow("惊蛰 2024") << 2024 << u"惊蛰"_s << u"2024-03-05 10:23"_s;
    QTest::newRow("春分 2024") << 2024 << u"春分"_s << u"2024-03-20 11:06"_s;
    QTest::newRow("夏至 2024") << 2024 << u"夏至"_s << u"2024-06-21 04:51"_s;
    QTest::newRow("立春 2019") << 2019 << u"立春"_s << u"2019-02-04 11:14"_s;
    QTest::newRow("立春 2000") << 2000 << u"立春"_s << u"2000-02-04 20:40"_s;
    QTest::newRow("冬至 1999") << 1999 << u"冬至"_s << u"1999-12-22 15:44"_s;
}

void TestSolarTerms::as_almanacs_print_them() {
    QFETCH(int, year);
    QFETCH(QString, name);
    QFETCH(QString, at);
    const QList<SolarTerm> terms = solar_terms(year);
    const auto term = std::find_if(terms.begin(), terms.end(),
                                   [&](const SolarTerm& t) { return t.name() == name; });
    QVERIFY(term != terms.end());
    QCOMPARE(minute_text(term->at), at);
}

// The first terms of 1900 and the last of 2100 are in the table, and the 节 either side of any
// moment of those years can be found.
void TestSolarTerms::ends_of_the_range() {
    QCOMPARE(minute_text(solar_terms(1900).first().at), u"1900-01-06 02:04"_s);
    QCOMPARE(minute_text(solar_terms(2100).last().at), u"2100-12-22 03:51"_s);
    // 1900 opens before its first term of 6 January, so the answer has to come from 1899; the line
    // below needs 2101 in the same way. That is why the table reaches a year past each end.
    QCOMPARE(jie_at_or_before(clock(u"1900-01-01 00:00"_s))->name(), u"大雪"_s);
    QCOMPARE(jie_after(clock(u"2100-12-31 23:59"_s))->name(), u"小寒"_s);
    QVERIFY(solar_terms(first_solar_term_year() - 1).isEmpty());
    QVERIFY(solar_terms(last_solar_term_year() + 1).isEmpty());
    QVERIFY(!lichun(last_solar_term_year() + 1));
    for (int year = first_solar_term_year(); year <= last_solar_term_year(); ++year) {
        const QList<SolarTerm> terms = solar_terms(year);
        for (int k = 0; k < terms.size(); ++k) {
            QCOMPARE(terms[k].index, k);
            QCOMPARE(terms[k].at.date().year(), year);
            // Strictly rising within a year; together with the year check above, this puts the
            // whole table in order.
            if (k > 0) QVERIFY(terms[k - 1].at < terms[k].at);
        }
    }
}

// A moment on the term's minute is already after it.
void TestSolarTerms::jie_around_a_moment_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // One minute apart, this row and the next fix the boundary: 立春 at 16:27 is still ahead at
    // 16:26 and already behind at 16:27.
    QTest::newRow("a minute before 立春")
        << u"2024-02-04 16:26"_s << u"小寒 2024-01-06 04:49"_s << u"立春 2024-02-04 16:27"_s;
    QTest::newRow("on 立春") << u"2024-02-04 16:27"_s << u"立春 2024-02-04 16:27"_s
                             << u"惊蛰 2024-03-05 10:23"_s;
    QTest::newRow("a 中气 is passed over")
        << u"2024-02-19 12:13"_s << u"立春 2024-02-04 16:27"_s << u"惊蛰 2024-03-05 10:23"_s;
    // The term before lies in 2023 and the one after in 2024, so a search cannot stay within one
    // year's list.
    QTest::newRow("over the new year")
        << u"2023-12-31 12:00"_s << u"大雪 2023-12-07 17:33"_s << u"小寒 2024-01-06 04:49"_s;
}

void TestSolarTerms::jie_around_a_moment() {
    QFETCH(QString, moment);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const auto previous = jie_at_or_before(clock(moment));
    const auto next = jie_after(clock(moment));
    QVERIFY(previous && next);
    QCOMPARE(previous->name() + u' ' + minute_text(previous->at), before);
    QCOMPARE(next->name() + u' ' + minute_text(next->at), after);
    // Seconds into the minute change nothing.
    QCOMPARE(*jie_at_or_before(clock(moment).addSecs(59)), *previous);
}

void TestSolarTerms::months_of_the_jie() {
    QStringList jie;
    QList<int> months;
    for (const SolarTerm& term : solar_terms(2024)) {
        if (!term.is_jie()) {
            QCOMPARE(term.month(), 0);
            continue;
        }
        jie.append(term.name());
        months.append(term.month());
    }
    // The list follows the calendar year, while month 1 begins at 立春: 小寒, in January, comes first
    // and opens month 12.
    QCOMPARE(jie.join(u' '), u"小寒 立春 惊蛰 清明 立夏 芒种 小暑 立秋 白露 寒露 立冬 大雪"_s);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE(months, (QList<int>{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

void TestSolarTerms::texts() {
    const QDateTime at = clock(u"2026-02-04 04:02"_s);
    QCOMPARE(minute_text(at), u"2026-02-04 04:02"_s);
    QCOMPARE(minute_iso_text(at), u"2026-02-04T04:02"_s);
    const QDateTime new_york(QDate(2026, 2, 3), QTime(15, 2), QTimeZone("America/New_York"));
    // 15:02 in New York, five hours behind UTC in February, is 20:02 UTC and so 04:02 the next day
    // in China. QDateTime compares instants, so the result must carry its China reading labelled
    // as UTC, as `clock` does.
    QCOMPARE(china_standard_time(new_york), at);
}

QTEST_GUILESS_MAIN(TestSolarTerms)
#include "tst_solar_terms.moc"
