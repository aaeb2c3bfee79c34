/*
 * Reads a typed birth in one of two forms: a lunar date with a branch, or a Gregorian moment with
 * a zone and an optional longitude. Each reader checks the shape of the text before its values and
 * returns at the first failure with a message that quotes the input or names the problem. The
 * moment path converts to lunar picks only after the text has been read.
 */
#include "engine/calendar/birth_input.h"

#include <QRegularExpression>

#include "engine/calendar/sexagenary.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
MomentInput moment_refused(const QString& error) { return {error, {}}; }
}  // namespace

LunarInput lunar_picks_from_text(const QString& date, const QString& branch, bool leap) {
    // The pattern limits only the digit counts, which keeps toInt from overflowing. "1986-04-24"
    // and "1986-4-24" give the same numbers, while "1986-13-40" also matches and is left to
    // lunar_date_problem.
    static const QRegularExpression shape(u"^([0-9]{1,4})-([0-9]{1,2})-([0-9]{1,2})$"_s);
    const QRegularExpressionMatch parts = shape.match(date);
    if (!parts.hasMatch())
        return {u"农历日期“%1”的格式不对，应为 年-月-日，如 1986-4-24！"_s.arg(date), {}};
    const LunarDate lunar{parts.captured(1).toInt(), parts.captured(2).toInt(),
                          parts.captured(3).toInt(), leap};
    // The date is judged before the branch, so when both are wrong the message is about the date.
    if (const QString problem = lunar_date_problem(lunar); !problem.isEmpty()) return {problem, {}};
    const auto period = branch_of_text(branch);
    if (!period)
        return {
            u"时辰“%1”不对，应为子、丑、寅、卯、辰、巳、午、未、申、酉、戌、亥中的一个字！"_s.arg(
                branch),
            {}};
    return {{}, {lunar, *period}};
}

MomentInput birth_moment_from_text(const QString& moment, const QString& zone,
                                   const QString& longitude) {
    // Minutes need two digits but the hour may have one: "1986-6-1T9:05" matches, "1986-6-1T9:5"
    // does not.
    static const QRegularExpression shape(
        u"^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})T([0-9]{1,2}):([0-9]{2})$"_s);
    const QRegularExpressionMatch parts = shape.match(moment);
    if (!parts.hasMatch())
        return moment_refused(
            u"公历时刻“%1”的格式不对，应为 年-月-日T时:分，如 1986-06-01T12:30！"_s.arg(moment));
    const QDate date(parts.captured(1).toInt(), parts.captured(2).toInt(),
                     parts.captured(3).toInt());
    // A day such as 1986-02-30 has the right shape but makes an invalid QDate. The message passes
    // month and day through numbers, so "02" is shown as 2.
    if (!date.isValid())
        return moment_refused(u"没有公历%1年%2月%3日！"_s.arg(
            parts.captured(1), QString::number(parts.captured(2).toInt()),
            QString::number(parts.captured(3).toInt())));
    const QTime time(parts.captured(4).toInt(), parts.captured(5).toInt());
    // QTime's hours end at 23, so 24:00 is refused here.
    if (!time.isValid())
        return moment_refused(u"没有%1:%2这个时间！"_s.arg(parts.captured(4), parts.captured(5)));

    BirthMoment birth{date, time, zone, std::nullopt};
    // Empty text leaves the longitude unset, which is not the same as a longitude of 0.
    if (!longitude.isEmpty()) {
        bool number = false;
        birth.longitude = longitude.toDouble(&number);
        if (!number)
            return moment_refused(
                u"经度“%1”不是数字，应为东经的度数，如 116.40！"_s.arg(longitude));
    }
    return {{}, birth};
}

MomentOutcome lunar_picks_from_moment_text(const QString& moment, const QString& zone,
                                           const QString& longitude) {
    const MomentInput input = birth_moment_from_text(moment, zone, longitude);
    if (!input.ok()) {
        MomentOutcome outcome;
        outcome.error = input.error;
        return outcome;
    }
    return lunar_picks_from_moment(input.moment);
}
}  // namespace varnel::engine
