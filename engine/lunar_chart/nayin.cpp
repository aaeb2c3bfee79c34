#include "engine/lunar_chart/nayin.h"

#include <array>

using namespace Qt::StringLiterals;

namespace varnel::engine {
namespace {
struct NayinPair {
    Element element;
    QString name;  // ends with the character of its element
};

// The sixty pillars go two by two, 甲子 and 乙丑 first: each pair shares its NaYin.
const NayinPair& pair_of(Pillar pillar) {
    using enum Element;
    static const std::array<NayinPair, 30> pairs = {{
        {Metal, u"海中金"_s}, {Fire, u"炉中火"_s},  {Wood, u"大林木"_s},  {Earth, u"路旁土"_s},
        {Metal, u"剑锋金"_s}, {Fire, u"山头火"_s},  {Water, u"涧下水"_s}, {Earth, u"城头土"_s},
        {Metal, u"白蜡金"_s}, {Wood, u"杨柳木"_s},  {Water, u"泉中水"_s}, {Earth, u"屋上土"_s},
        {Fire, u"霹雳火"_s},  {Wood, u"松柏木"_s},  {Water, u"长流水"_s}, {Metal, u"砂中金"_s},
        {Fire, u"山下火"_s},  {Wood, u"平地木"_s},  {Earth, u"壁上土"_s}, {Metal, u"金箔金"_s},
        {Fire, u"覆灯火"_s},  {Water, u"天河水"_s}, {Earth, u"大驿土"_s}, {Metal, u"钗钏金"_s},
        {Wood, u"桑柘木"_s},  {Water, u"大溪水"_s}, {Earth, u"沙中土"_s}, {Fire, u"天上火"_s},
        {Wood, u"石榴木"_s},  {Water, u"大海水"_s},
    }};
    return pairs[std::size_t((pillar.position() - 1) / 2)];
}
}  // namespace

Element nayin(Pillar pillar) { return pair_of(pillar).element; }

QString nayin_name(Pillar pillar) { return pair_of(pillar).name; }

QString nayin_element(const QString& pillar) {
    const auto typed = pillar_of_text(pillar);
    return typed ? text(nayin(*typed)) : QString();
}
}  // namespace varnel::engine
