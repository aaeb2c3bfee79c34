/*
 * Holds the Chinese terms as shared lists, each built on first use and returned by reference, and
 * converts between characters, list indexes and positions in the sixty-pair cycle. Indexes count
 * from 0 and positions from 1. Input that fits nothing yields an empty string, -1 or 0, depending
 * on the function.
 */
#include "engine/vocabulary.h"

#include <array>

using namespace Qt::StringLiterals;

namespace engine {
namespace {
QStringList characters(const QString& text) {
    QStringList list;
    list.reserve(text.size());
    for (const QChar c : text) list.append(QString(c));
    return list;
}

// The cycle is built from its rule (stem and branch advance together) rather than spelled out,
// so the sixty pairs cannot drift from the stems and branches they are made of.
const std::array<QString, 60>& cycle() {
    static const std::array<QString, 60> pairs = [] {
        std::array<QString, 60> list;
        for (int k = 0; k < 60; ++k) list[k] = stems().at(k % 10) + branches().at(k % 12);
        return list;
    }();
    return pairs;
}
}  // namespace

const QStringList& stems() {
    static const QStringList list = characters(u"甲乙丙丁戊己庚辛壬癸"_s);
    return list;
}

const QStringList& branches() {
    static const QStringList list = characters(u"子丑寅卯辰巳午未申酉戌亥"_s);
    return list;
}

const QStringList& animals() {
    static const QStringList list = characters(u"鼠牛虎兔龙蛇马羊猴鸡狗猪"_s);
    return list;
}

const QStringList& elements() {
    static const QStringList list = characters(u"金木水火土"_s);
    return list;
}

// Starts at 丑 and ends with 子, so a row is not a branch index: row 0 is branch 1, and row 11 is
// branch 0.
const QStringList& period_items() {
    static const QStringList list = {
        u"丑(1:00--2:59)"_s,   u"寅(3:00--4:59)"_s,   u"卯(5:00--6:59)"_s,   u"辰(7:00--8:59)"_s,
        u"巳(9:00--10:59)"_s,  u"午(11:00--12:59)"_s, u"未(13:00--14:59)"_s, u"申(15:00--16:59)"_s,
        u"酉(17:00--18:59)"_s, u"戌(19:00--20:59)"_s, u"亥(21:00--22:59)"_s, u"子(23:00--0:59)"_s};
    return list;
}

// Brings any count into 1..60: 61 becomes 1, 0 becomes 60 and -7 becomes 53.
int cycle_fold(int n) { return ((n - 1) % 60 + 60) % 60 + 1; }

QString cycle_pair(int position) {
    if (position < 1 || position > 60) return {};
    return cycle()[position - 1];
}

QString pair_stem(const QString& pair) { return pair.left(1); }

QString pair_branch(const QString& pair) { return pair.right(1); }

QString zodiac_animal(const QString& branch) {
    const int index = branch_index(branch);
    return index < 0 ? QString() : animals().at(index);
}

int branch_index(const QString& branch) {
    return branch.size() == 1 ? int(branches().indexOf(branch)) : -1;
}

int stem_index(const QString& stem) { return stem.size() == 1 ? int(stems().indexOf(stem)) : -1; }

int stem_group(const QString& stem) {
    const int index = stem_index(stem);
    // Stems five apart share a group, so 甲 and 己 both give 1; 0 is left to mean no stem.
    return index < 0 ? 0 : index % 5 + 1;
}

int pair_position(int stem_index, int branch_index) {
    if (stem_index < 0 || stem_index > 9 || branch_index < 0 || branch_index > 11) return 0;
    // Stem and branch advance together, so an odd index never meets an even one. The formula below
    // needs that too: with an even difference, 6s - 5b leaves s modulo 10 and b modulo 12. 癸亥
    // gives 54 - 55 = -1, folded to position 60.
    if ((stem_index - branch_index) % 2 != 0) return 0;
    // The one k in 0..59 with k = stem (mod 10) and k = branch (mod 12).
    return ((6 * stem_index - 5 * branch_index) % 60 + 60) % 60 + 1;
}
}  // namespace engine
