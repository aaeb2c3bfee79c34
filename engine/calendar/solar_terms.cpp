/*
 * Answers questions about solar terms from one flat table of minutes, 24 entries a year in time
 * order. A clock reading is cut to its minute and placed in the table by binary search; the 节
 * queries then step from there to the nearest even position. Since 24 is even, a position in the
 * whole table has the same parity as the term's index within its year. Readings passed in must
 * already be in China standard time, which china_standard_time supplies.
 */
#include "engine/calendar/solar_terms.h"

#include <QTimeZone>
#include <algorithm>

#include "engine/calendar/solar_term_table.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
constexpr int kChinaOffsetSeconds = 8 * 3600;

QDateTime epoch() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0), QTimeZone::utc()); }

SolarTerm term_at(int position) {
    // Widened before multiplying: the table's last years pass 100 million minutes, and that many
    // in seconds overflows 32 bits.
    return {position % kTermsPerYear, epoch().addSecs(qint64(kSolarTermMinutes[position]) * 60)};
}

// Minutes of a clock reading from the table's epoch; seconds count as the minute they are in,
// the table being to the minute.
qint64 minutes_of(const QDateTime& china) {
    const qint64 seconds = epoch().secsTo(china);
    // Rounds down before the epoch as well: -1 and -60 seconds both give minute -1, and -61 gives
    // -2. Plain division would put -1 in minute 0.
    return seconds >= 0 ? seconds / 60 : -((59 - seconds) / 60);
}

// Position in the table of the first term after the moment.
qsizetype first_after(const QDateTime& china) {
    const qint64 minutes = minutes_of(china);
    return std::upper_bound(kSolarTermMinutes.begin(), kSolarTermMinutes.end(), minutes,
                            [](qint64 m, std::int32_t term) { return m < term; }) -
           kSolarTermMinutes.begin();
}
}  // namespace

const QStringList& solar_term_names() {
    static const QStringList names = {
        u"小寒"_s, u"大寒"_s, u"立春"_s, u"雨水"_s, u"惊蛰"_s, u"春分"_s, u"清明"_s, u"谷雨"_s,
        u"立夏"_s, u"小满"_s, u"芒种"_s, u"夏至"_s, u"小暑"_s, u"大暑"_s, u"立秋"_s, u"处暑"_s,
        u"白露"_s, u"秋分"_s, u"寒露"_s, u"霜降"_s, u"立冬"_s, u"小雪"_s, u"大雪"_s, u"冬至"_s,
    };
    return names;
}

QString SolarTerm::name() const { return solar_term_names().at(index); }

int SolarTerm::month() const {
    if (!is_jie()) return 0;
    // 立春 (index 2) begins month 1; 小寒 (index 0) the twelfth.
    return (index / 2 + 11) % 12 + 1;
}

int first_solar_term_year() { return kFirstTermYear; }
int last_solar_term_year() { return kLastTermYear; }

QList<SolarTerm> solar_terms(int year) {
    if (year < kFirstTermYear || year > kLastTermYear) return {};
    QList<SolarTerm> terms;
    const int first = (year - kFirstTermYear) * kTermsPerYear;
    for (int k = 0; k < kTermsPerYear; ++k) terms.append(term_at(first + k));
    return terms;
}

std::optional<SolarTerm> jie_at_or_before(const QDateTime& china) {
    // The search finds a strictly later term, so one position back is the last term at or before
    // the moment, a term in the same minute included.
    for (qsizetype position = first_after(china) - 1; position >= 0; --position) {
        if (position % 2 == 0) return term_at(int(position));
    }
    return std::nullopt;
}

std::optional<SolarTerm> jie_after(const QDateTime& china) {
    for (qsizetype position = first_after(china); position < kTabledTerms; ++position) {
        if (position % 2 == 0) return term_at(int(position));
    }
    // Reached once the last year's 大雪 has passed, as only a 中气 follows it in the table.
    return std::nullopt;
}

std::optional<SolarTerm> lichun(int year) {
    if (year < kFirstTermYear || year > kLastTermYear) return std::nullopt;
    // 立春 is third in its year, hence the 2: for 1900 the position is 24 + 2 = 26.
    return term_at((year - kFirstTermYear) * kTermsPerYear + 2);
}

QDateTime china_standard_time(const QDateTime& moment) {
    // The result is still labelled UTC although its clock runs eight hours ahead, so converting it
    // a second time would add another eight.
    return moment.toUTC().addSecs(kChinaOffsetSeconds);
}

QString minute_text(const QDateTime& clock) { return clock.toString(u"yyyy-MM-dd HH:mm"_s); }
QString minute_iso_text(const QDateTime& clock) { return clock.toString(u"yyyy-MM-ddTHH:mm"_s); }
std::optional<SolarTerm> jie_within_period(const QDateTime& middle) {
    const QDateTime start = middle.addSecs(-3600);
    // jie_after excludes the minute it is given, so the search starts one minute early to let in a
    // 节 at the very start. For a middle of 02:00 it asks after 00:59 and accepts 01:00.
    const auto jie = jie_after(start.addSecs(-60));
    // The end is exclusive: with a middle of 02:00, a 节 at 03:00 belongs to the next period.
    if (!jie || jie->at >= middle.addSecs(3600)) return std::nullopt;
    return jie;
}
}  // namespace varnel::engine
