/*
 * Holds two fixed tables, the time zones offered by name and the places offered for true solar
 * time, and a lookup from a zone id back to its listed name. Each table is built on the first call
 * and handed out by reference from then on. Both draw on the same zone constants, so a clock of a
 * mainland place is found in the zone list by plain string comparison.
 */
#include "engine/calendar/birthplaces.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
const QString kBeijingTime = u"Asia/Shanghai"_s;
// Xinjiang's own clock, two hours behind Beijing time, which much of daily life there keeps
// while offices and papers keep Beijing time.
const QString kXinjiangTime = u"Asia/Urumqi"_s;
}  // namespace

const QList<NamedZone>& named_zones() {
    static const QList<NamedZone> zones = {
        {u"北京时间"_s, kBeijingTime},         {u"香港"_s, u"Asia/Hong_Kong"_s},
        {u"澳门"_s, u"Asia/Macau"_s},          {u"台北"_s, u"Asia/Taipei"_s},
        {u"新疆时间"_s, kXinjiangTime},        {u"新加坡"_s, u"Asia/Singapore"_s},
        {u"吉隆坡"_s, u"Asia/Kuala_Lumpur"_s}, {u"东京"_s, u"Asia/Tokyo"_s},
        {u"首尔"_s, u"Asia/Seoul"_s},          {u"伦敦"_s, u"Europe/London"_s},
        {u"纽约"_s, u"America/New_York"_s},    {u"洛杉矶"_s, u"America/Los_Angeles"_s},
        {u"悉尼"_s, u"Australia/Sydney"_s},    {u"曼谷"_s, u"Asia/Bangkok"_s},
        {u"雅加达"_s, u"Asia/Jakarta"_s},      {u"马尼拉"_s, u"Asia/Manila"_s},
        {u"迪拜"_s, u"Asia/Dubai"_s},          {u"莫斯科"_s, u"Europe/Moscow"_s},
        {u"巴黎"_s, u"Europe/Paris"_s},        {u"柏林"_s, u"Europe/Berlin"_s},
        {u"芝加哥"_s, u"America/Chicago"_s},   {u"多伦多"_s, u"America/Toronto"_s},
        {u"温哥华"_s, u"America/Vancouver"_s}, {u"墨尔本"_s, u"Australia/Melbourne"_s},
        {u"奥克兰"_s, u"Pacific/Auckland"_s},
    };
    return zones;
}

// Compares ids exactly, case included: "Asia/Shanghai" gives 北京时间, "asia/shanghai" gives an empty
// string.
QString zone_name(const QString& zone) {
    for (const NamedZone& named : named_zones())
        if (named.zone == zone) return named.name;
    // The empty result is what makes shown_zone in gregorian_entry.cpp fall back to the id itself.
    return {};
}

// Positions count here: GregorianEntry stores a place as its index and starts at 0, and
// first_place_keeping takes the first row with a zone, so Asia/Shanghai leads to 北京.
const std::array<Birthplace, kBirthplaces>& birthplaces() {
    // Hong Kong, Macau and Taipei kept clocks of their own, summer times included, so each
    // brings its zone along.
    static const QStringList china{kBeijingTime};
    // Every row needs at least one clock, since Birthplace::zone() reads the front of the list. A
    // row short of kBirthplaces would still compile and leave an entry without clocks.
    static const std::array<Birthplace, kBirthplaces> places = {{
        {u"北京"_s, 116.40, china},
        {u"天津"_s, 117.20, china},
        {u"上海"_s, 121.47, china},
        {u"重庆"_s, 106.55, china},
        {u"石家庄"_s, 114.51, china},
        {u"太原"_s, 112.55, china},
        {u"呼和浩特"_s, 111.75, china},
        {u"沈阳"_s, 123.43, china},
        {u"长春"_s, 125.32, china},
        {u"哈尔滨"_s, 126.63, china},
        {u"南京"_s, 118.80, china},
        {u"杭州"_s, 120.16, china},
        {u"合肥"_s, 117.23, china},
        {u"福州"_s, 119.30, china},
        {u"南昌"_s, 115.86, china},
        {u"济南"_s, 117.12, china},
        {u"郑州"_s, 113.63, china},
        {u"武汉"_s, 114.31, china},
        {u"长沙"_s, 112.94, china},
        {u"广州"_s, 113.26, china},
        {u"南宁"_s, 108.37, china},
        {u"海口"_s, 110.20, china},
        {u"成都"_s, 104.07, china},
        {u"贵阳"_s, 106.63, china},
        {u"昆明"_s, 102.83, china},
        {u"拉萨"_s, 91.13, china},
        {u"西安"_s, 108.94, china},
        {u"兰州"_s, 103.83, china},
        {u"西宁"_s, 101.78, china},
        {u"银川"_s, 106.23, china},
        {u"乌鲁木齐"_s, 87.62, {kBeijingTime, kXinjiangTime}},
        {u"香港"_s, 114.17, {u"Asia/Hong_Kong"_s}},
        {u"澳门"_s, 113.54, {u"Asia/Macau"_s}},
        {u"台北"_s, 121.56, {u"Asia/Taipei"_s}},
    }};
    return places;
}
}  // namespace varnel::engine
