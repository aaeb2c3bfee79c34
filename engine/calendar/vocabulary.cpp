/*
 * Holds the fixed word lists of the calendar and the arithmetic that ties their characters to
 * numbers. Each list is built on the first call and then shared by reference. Lookups give 0-based
 * indices with -1 for unknown text, while cycle positions and stem groups count from 1 and use 0
 * for no answer, so callers must test for the right value before indexing.
 */
#include "engine/calendar/vocabulary.h"

#include <array>

using namespace Qt::StringLiterals;

namespace varnel::engine {
// The cycle as literals: copying one of them costs nothing, which keeps a chart cheap.
const std::array<QString, 60>& cycle_pairs() {
    static const std::array<QString, 60> pairs = {
        u"甲子"_s, u"乙丑"_s, u"丙寅"_s, u"丁卯"_s, u"戊辰"_s, u"己巳"_s, u"庚午"_s, u"辛未"_s,
        u"壬申"_s, u"癸酉"_s, u"甲戌"_s, u"乙亥"_s, u"丙子"_s, u"丁丑"_s, u"戊寅"_s, u"己卯"_s,
        u"庚辰"_s, u"辛巳"_s, u"壬午"_s, u"癸未"_s, u"甲申"_s, u"乙酉"_s, u"丙戌"_s, u"丁亥"_s,
        u"戊子"_s, u"己丑"_s, u"庚寅"_s, u"辛卯"_s, u"壬辰"_s, u"癸巳"_s, u"甲午"_s, u"乙未"_s,
        u"丙申"_s, u"丁酉"_s, u"戊戌"_s, u"己亥"_s, u"庚子"_s, u"辛丑"_s, u"壬寅"_s, u"癸卯"_s,
        u"甲辰"_s, u"乙巳"_s, u"丙午"_s, u"丁未"_s, u"戊申"_s, u"己酉"_s, u"庚戌"_s, u"辛亥"_s,
        u"壬子"_s, u"癸丑"_s, u"甲寅"_s, u"乙卯"_s, u"丙辰"_s, u"丁巳"_s, u"戊午"_s, u"己未"_s,
        u"庚申"_s, u"辛酉"_s, u"壬戌"_s, u"癸亥"_s};
    return pairs;
}

const QStringList& stems() {
    static const QStringList list = {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s,
                                     u"己"_s, u"庚"_s, u"辛"_s, u"壬"_s, u"癸"_s};
    return list;
}

const QStringList& branches() {
    static const QStringList list = {u"子"_s, u"丑"_s, u"寅"_s, u"卯"_s, u"辰"_s, u"巳"_s,
                                     u"午"_s, u"未"_s, u"申"_s, u"酉"_s, u"戌"_s, u"亥"_s};
    return list;
}

const QStringList& animals() {
    static const QStringList list = {u"鼠"_s, u"牛"_s, u"虎"_s, u"兔"_s, u"龙"_s, u"蛇"_s,
                                     u"马"_s, u"羊"_s, u"猴"_s, u"鸡"_s, u"狗"_s, u"猪"_s};
    return list;
}

const QStringList& elements() {
    static const QStringList list = {u"金"_s, u"木"_s, u"水"_s, u"火"_s, u"土"_s};
    return list;
}

// This list starts at 丑, so an item's place is not its branch index: 丑 is item 0 but branch 1, and
// 子 is item 11 but branch 0.
const QStringList& period_items() {
    static const QStringList list = {
        u"丑(1:00--2:59)"_s,   u"寅(3:00--4:59)"_s,   u"卯(5:00--6:59)"_s,   u"辰(7:00--8:59)"_s,
        u"巳(9:00--10:59)"_s,  u"午(11:00--12:59)"_s, u"未(13:00--14:59)"_s, u"申(15:00--16:59)"_s,
        u"酉(17:00--18:59)"_s, u"戌(19:00--20:59)"_s, u"亥(21:00--22:59)"_s, u"子(23:00--0:59)"_s};
    return list;
}

// Shifting to 0-based before the remainder keeps 60 at 60 instead of 0; 61 gives 1. Adding 60 and
// reducing again covers counts below 1, so 0 gives 60.
int cycle_fold(int n) { return ((n - 1) % 60 + 60) % 60 + 1; }

QString cycle_pair(int position) {
    // Unlike cycle_fold, a position outside the cycle is not wrapped but gives an empty text, so
    // the 0 of pair_position can be passed straight in.
    if (position < 1 || position > 60) return {};
    return cycle_pairs()[position - 1];
}

QString pair_stem(const QString& pair) { return pair.left(1); }

QString pair_branch(const QString& pair) { return pair.right(1); }

QString zodiac_animal(const QString& branch) {
    const int index = branch_index(branch);
    return index < 0 ? QString() : animals().at(index);
}

int branch_index(const QString& branch) {
    // Also protects front() below, which must not be called on an empty string.
    if (branch.size() != 1) return -1;
    // One character against twelve: comparing the characters spares a string comparison each.
    const QStringList& list = branches();
    for (int index = 0; index < 12; ++index) {
        if (list.at(index).front() == branch.front()) return index;
    }
    return -1;
}

int stem_index(const QString& stem) { return stem.size() == 1 ? int(stems().indexOf(stem)) : -1; }

int stem_group(const QString& stem) {
    const int index = stem_index(stem);
    // Stems five apart share a group: 甲 (0) and 己 (5) both give 1, 戊 (4) and 癸 (9) both give 5.
    return index < 0 ? 0 : index % 5 + 1;
}

int pair_position(int stem_index, int branch_index) {
    if (stem_index < 0 || stem_index > 9 || branch_index < 0 || branch_index > 11) return 0;
    // Compared with 0 rather than 1 because the remainder of a negative odd difference is -1. The
    // formula below depends on this check: with an even difference, 6 * stem - 5 * branch leaves
    // the stem modulo 10 and the branch modulo 12. For 甲 (0) and 戌 (10) it is -50, which folds to
    // 10 and gives position 11, 甲戌.
    if ((stem_index - branch_index) % 2 != 0) return 0;
    // The one k in 0..59 with k = stem (mod 10) and k = branch (mod 12).
    return ((6 * stem_index - 5 * branch_index) % 60 + 60) % 60 + 1;
}
}  // namespace varnel::engine
