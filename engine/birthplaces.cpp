/*
 * Holds the fixed table of birthplaces with their longitudes and time zones. It is built on the
 * first call and handed out by reference, so callers share one copy that lasts as long as the
 * program.
 */
#include "engine/birthplaces.h"

using namespace Qt::StringLiterals;

namespace varnel::engine {
const std::array<Birthplace, kBirthplaces>& birthplaces() {
    // Hong Kong, Macau and Taipei kept clocks of their own, summer times included, so each
    // brings its zone along.
    static const QString china = u"Asia/Shanghai"_s;
    // The array's size is kBirthplaces, so a new row needs that constant raised: too many rows
    // fail to compile, too few leave blank places at longitude 0. Longitude matters even within
    // one zone: 乌鲁木齐 at 87.62 lies 32.38 degrees west of the zone's 120 degree meridian, and at 4
    // minutes a degree its mean solar time runs about 130 minutes behind the clock.
    static const std::array<Birthplace, kBirthplaces> places = {{
        {u"北京"_s, 116.40, china},           {u"天津"_s, 117.20, china},
        {u"上海"_s, 121.47, china},           {u"重庆"_s, 106.55, china},
        {u"石家庄"_s, 114.51, china},         {u"太原"_s, 112.55, china},
        {u"呼和浩特"_s, 111.75, china},       {u"沈阳"_s, 123.43, china},
        {u"长春"_s, 125.32, china},           {u"哈尔滨"_s, 126.63, china},
        {u"南京"_s, 118.80, china},           {u"杭州"_s, 120.16, china},
        {u"合肥"_s, 117.23, china},           {u"福州"_s, 119.30, china},
        {u"南昌"_s, 115.86, china},           {u"济南"_s, 117.12, china},
        {u"郑州"_s, 113.63, china},           {u"武汉"_s, 114.31, china},
        {u"长沙"_s, 112.94, china},           {u"广州"_s, 113.26, china},
        {u"南宁"_s, 108.37, china},           {u"海口"_s, 110.20, china},
        {u"成都"_s, 104.07, china},           {u"贵阳"_s, 106.63, china},
        {u"昆明"_s, 102.83, china},           {u"拉萨"_s, 91.13, china},
        {u"西安"_s, 108.94, china},           {u"兰州"_s, 103.83, china},
        {u"西宁"_s, 101.78, china},           {u"银川"_s, 106.23, china},
        {u"乌鲁木齐"_s, 87.62, china},        {u"香港"_s, 114.17, u"Asia/Hong_Kong"_s},
        {u"澳门"_s, 113.54, u"Asia/Macau"_s}, {u"台北"_s, 121.56, u"Asia/Taipei"_s},
    }};
    return places;
}
}  // namespace varnel::engine
