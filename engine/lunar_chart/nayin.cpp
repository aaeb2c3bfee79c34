#include "engine/lunar_chart/nayin.h"

#include <QStringList>
#include <array>

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
struct NayinGroup {
    QString element;
    QStringList pairs;
};

const std::array<NayinGroup, 5>& nayin_table() {
    static const std::array<NayinGroup, 5> table = {{
        {u"金"_s,
         {u"甲子"_s, u"乙丑"_s, u"甲午"_s, u"乙未"_s, u"壬申"_s, u"癸酉"_s, u"壬寅"_s, u"癸卯"_s,
          u"庚辰"_s, u"辛巳"_s, u"庚戌"_s, u"辛亥"_s}},
        {u"木"_s,
         {u"戊辰"_s, u"己巳"_s, u"戊戌"_s, u"己亥"_s, u"壬午"_s, u"癸未"_s, u"壬子"_s, u"癸丑"_s,
          u"庚寅"_s, u"辛卯"_s, u"庚申"_s, u"辛酉"_s}},
        {u"水"_s,
         {u"甲申"_s, u"乙酉"_s, u"甲寅"_s, u"乙卯"_s, u"丙子"_s, u"丁丑"_s, u"丙午"_s, u"丁未"_s,
          u"壬辰"_s, u"癸巳"_s, u"壬戌"_s, u"癸亥"_s}},
        {u"火"_s,
         {u"甲戌"_s, u"乙亥"_s, u"甲辰"_s, u"乙巳"_s, u"丙寅"_s, u"丁卯"_s, u"丙申"_s, u"丁酉"_s,
          u"戊子"_s, u"己丑"_s, u"戊午"_s, u"己未"_s}},
        {u"土"_s,
         {u"丙戌"_s, u"丁亥"_s, u"丙辰"_s, u"丁巳"_s, u"戊寅"_s, u"己卯"_s, u"戊申"_s, u"己酉"_s,
          u"庚午"_s, u"辛未"_s, u"庚子"_s, u"辛丑"_s}},
    }};
    return table;
}
}  // namespace

QString nayin_element(const QString& pillar) {
    if (pillar.size() != 2) return {};
    for (const auto& group : nayin_table()) {
        if (group.pairs.contains(pillar)) return group.element;
    }
    return {};
}

Element nayin(Pillar pillar) { return *element_of_text(nayin_element(text(pillar))); }
}  // namespace varnel::engine
