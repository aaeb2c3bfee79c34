#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "engine/calendar/sexagenary.h"
#include "engine/solar_chart/four_pillars.h"
#include "engine/solar_chart/solar_term_chart.h"

// The two choices on which practitioners' schools differ when they take a chart from the solar
// terms: where the day turns in the 子 period, and how the start of the luck pillars is
// counted. One value travels with every chart request; its defaults are the program's first
// behaviour.
namespace varnel::engine {
enum class ZiHour {
    NextDay,  // from 23:00 the day is the next one, for the day pillar and the hour's stem
    SameDay,  // 晚子时: the day pillar turns at midnight; 23:00-23:59 takes the next day's 子 hour
};
enum class QiYun {
    Minutes,  // three days to a year, counted to the minute
    Days,     // whole dates and 时辰, both moments in China standard time
};

struct Conventions {
    ZiHour zi_hour = ZiHour::NextDay;
    QiYun qiyun = QiYun::Minutes;
    bool operator==(const Conventions&) const = default;
};

// The names of the command line and the JSON ("next-day", "same-day", "minutes", "days") and
// back; nothing for any other text.
QString name(ZiHour rule);
QString name(QiYun count);
std::optional<ZiHour> zi_hour_of_name(const QString& name);
std::optional<QiYun> qiyun_of_name(const QString& name);
// The words the windows show for each choice.
QString words(ZiHour rule);
QString words(QiYun count);
// How each count turns the time to the 节 into the start, in one sentence, for the help and
// for 专业排盘: "起运的岁数由出生时刻与所取的节相隔多久折算：三天折一年，…，算到分钟。"
QString luck_start_rule(QiYun count);
// The part of it for the count by days, which the help of --qiyun also names.
QString days_count_rule();
// How the terms are tabled, and on which side of a term a birth in its own minute falls.
QString terms_rounding_rule();

struct DayHour {
    Pillar day;
    Pillar hour;
    bool operator==(const DayHour&) const = default;
};
// The day and hour pillars of a clock reading (China standard time, another zone's standard
// time or true solar time: the day and the period follow whichever the birth is read by).
DayHour day_and_hour(const QDateTime& clock, ZiHour rule);
// The whole chart of a moment: year from 立春 and month from the 节 by the China standard time
// moment, day and hour by the clock reading. Nothing outside the range of the chart by the
// solar terms.
std::optional<FourPillars> pillars_at(const QDateTime& china, const QDateTime& clock, ZiHour rule);

// The start of the luck pillars from the earlier to the later of the birth and its 节 (both in
// China standard time), by either count. By days: whole days between the two dates, and 时辰
// between the two clock readings, each numbered within its date (00:00-00:59 the first,
// 01:00-02:59 the second, … 21:00-23:59 the twelfth); a negative difference of 时辰 borrows a
// day. Three days make a year, a day four months and a 时辰 ten days, which are not carried
// into months: eleven 时辰 are 110 days, short of the day's 120.
LuckStart luck_start(const QDateTime& earlier, const QDateTime& later, QiYun count);
LuckStart luck_start_of_days(const QDateTime& earlier, const QDateTime& later);
// The moment the luck pillars begin: the birth's minute plus the start.
QDateTime luck_start_moment(const QDateTime& born, const LuckStart& start);
}  // namespace varnel::engine
