#pragma once
#include <QString>
#include <QStringList>

namespace varnel::app {
// The lines of --solar-terms YEAR, "立春 2026-02-04 04:02", or the one line of its refusal.
struct SolarTermLines {
    QString error;
    QStringList lines;
};
SolarTermLines solar_term_lines(const QString& year);

// Prints them on standard output, or the refusal on standard error; gives the exit status.
int answer_solar_terms_request(const QString& year);
}  // namespace varnel::app
