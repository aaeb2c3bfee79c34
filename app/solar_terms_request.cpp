/*
 * Turns a year given as text into its solar-term lines or a single refusal, then prints whichever
 * came out and answers with the matching exit status.
 */
#include "app/solar_terms_request.h"

#include <QRegularExpression>

#include "app/command_line.h"
#include "engine/calendar/solar_terms.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
// The range the charts are given for; the table's extra years only serve their edges.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
}  // namespace

SolarTermLines solar_term_lines(const QString& year) {
    static const QRegularExpression digits(u"^[0-9]{1,4}$"_s);
    // Text other than one to four ASCII digits becomes 0, which the range check refuses too, so
    // "abc", "-5" and "1899" all get the same message.
    const int number = digits.match(year).hasMatch() ? year.toInt() : 0;
    if (number < kFirstYear || number > kLastYear)
        return {u"年份“%1”不对，节气只能列公历%2年至%3年的！"_s.arg(year)
                    .arg(kFirstYear)
                    .arg(kLastYear),
                {}};
    SolarTermLines result;
    for (const engine::SolarTerm& term : engine::solar_terms(number))
        result.lines.append(term.name() + u' ' + engine::minute_text(term.at));
    return result;
}

int answer_solar_terms_request(const QString& year) {
    const SolarTermLines result = solar_term_lines(year);
    if (!result.error.isEmpty()) {
        print_error(result.error);
        return kExitUsage;
    }
    for (const QString& line : result.lines) {
        // The first line that fails to print ends the listing with the failure status.
        if (!print_line(line)) return kExitFailure;
    }
    return kExitOk;
}
}  // namespace varnel::app
