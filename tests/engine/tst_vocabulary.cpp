/*
 * Checks the engine's stems, branches, pairs and animals, as plain texts and as typed values,
 * against the tables in `reference`. Two numberings meet here: places in the cycle count from 1 to
 * 60, while stem and branch indexes count from 0, so a look-up in the cycle table takes `position
 * - 1`. For input they do not know, the plain functions answer with an empty text or 0 and the
 * typed ones with an empty optional. The slots share no state, so each can run alone.
 */
#include <QRegularExpression>
#include <QTest>

#include "engine/calendar/sexagenary.h"
#include "engine/calendar/vocabulary.h"
#include "tests/engine/reference_tables.h"

using namespace Qt::StringLiterals;

class TestVocabulary : public QObject {
    Q_OBJECT
private slots:
    void cycle_follows_its_rule();
    void fold_data();
    void fold();
    void pair_parts();
    void animal_data();
    void animal();
    void stem_groups();
    void pair_position_parity();
    void period_items();
    void element_order();
    void typed_pillars();
    void typed_texts_data();
    void typed_texts();
};

void TestVocabulary::cycle_follows_its_rule() {
    for (int position = 1; position <= 60; ++position)
        QCOMPARE(varnel::engine::cycle_pair(position), reference::kCycle.at(position - 1));
    QCOMPARE(varnel::engine::cycle_pair(1), u"甲子"_s);
    QCOMPARE(varnel::engine::cycle_pair(57), u"庚申"_s);
    QCOMPARE(varnel::engine::cycle_pair(60), u"癸亥"_s);
    // Unlike `Pillar::at`, which folds a count such as 0 or 61 back into the cycle, this gives an
    // empty text there.
    QVERIFY(varnel::engine::cycle_pair(0).isEmpty());
    QVERIFY(varnel::engine::cycle_pair(61).isEmpty());
}

void TestVocabulary::fold_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::newRow("first") << 1 << 1;
    // The fold stays within 1-60: an exact multiple of 60 gives 60, not 0.
    QTest::newRow("exact cycle") << 60 << 60;
    QTest::newRow("one past") << 61 << 1;
    QTest::newRow("two cycles") << 120 << 60;
    QTest::newRow("large") << 399 << 39;
    // The sum binds tighter than the stream operator, so the row holds 36543; 609 cycles take
    // 36540 of it and leave 3.
    QTest::newRow("largest day total") << 36499 + 44 << 3;
}

void TestVocabulary::fold() {
    QFETCH(int, count);
    QFETCH(int, position);
    QCOMPARE(varnel::engine::cycle_fold(count), position);
}

void TestVocabulary::pair_parts() {
    QCOMPARE(varnel::engine::pair_stem(u"庚申"_s), u"庚"_s);
    QCOMPARE(varnel::engine::pair_branch(u"庚申"_s), u"申"_s);
}

void TestVocabulary::animal_data() {
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("animal");
    QTest::newRow("申") << u"申"_s << u"猴"_s;
    QTest::newRow("子") << u"子"_s << u"鼠"_s;
    QTest::newRow("亥") << u"亥"_s << u"猪"_s;
    // Only a bare branch matches: in the rows below nothing is trimmed and a pair is not taken
    // apart. The expected QString() compares equal to an empty text as well as a null one.
    QTest::newRow("a stem") << u"甲"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("trailing blank") << u"子 "_s << QString();
    QTest::newRow("a pair") << u"甲子"_s << QString();
}

void TestVocabulary::animal() {
    QFETCH(QString, branch);
    QFETCH(QString, animal);
    QCOMPARE(varnel::engine::zodiac_animal(branch), animal);
}

void TestVocabulary::stem_groups() {
    for (int group = 1; group <= 5; ++group) {
        // The first and last characters of each entry are the two stems of one group. Groups count
        // from 1, which leaves 0 free to mean no group.
        const QString stems = reference::kStemGroups.at(group - 1);
        QCOMPARE(varnel::engine::stem_group(stems.left(1)), group);
        QCOMPARE(varnel::engine::stem_group(stems.right(1)), group);
    }
    QCOMPARE(varnel::engine::stem_group(u"子"_s), 0);
    QCOMPARE(varnel::engine::stem_group(QString()), 0);
    QCOMPARE(varnel::engine::stem_group(u"甲己"_s), 0);
}

void TestVocabulary::pair_position_parity() {
    int pairs = 0;
    for (int stem = 0; stem < 10; ++stem) {
        for (int branch = 0; branch < 12; ++branch) {
            const int position = varnel::engine::pair_position(stem, branch);
            // Each step of the cycle moves stem and branch on by one, and 10 and 12 are both even,
            // so the two indexes always share their parity. 甲丑, 0 and 1, is never reached and gets
            // 0, which has to be skipped before `position - 1` is used.
            if ((stem + branch) % 2 != 0) {
                QCOMPARE(position, 0);
                continue;
            }
            ++pairs;
            const QString pair = reference::kCycle.at(position - 1);
            QCOMPARE(varnel::engine::stem_index(pair.left(1)), stem);
            QCOMPARE(varnel::engine::branch_index(pair.right(1)), branch);
        }
    }
    // Half of the 10 × 12 combinations; as each led back to its own stem and branch, no two share
    // a position.
    QCOMPARE(pairs, 60);
}

void TestVocabulary::period_items() {
    const QStringList& items = varnel::engine::period_items();
    QCOMPARE(items.size(), 12);
    QCOMPARE(items.first(), u"丑(1:00--2:59)"_s);
    QCOMPARE(items.last(), u"子(23:00--0:59)"_s);
    // Item k (0-based) is the branch after 子 by k + 1, starting at hour 2k + 1.
    static const QRegularExpression shape(u"^(.)\\((\\d+):00--(\\d+):59\\)$"_s);
    for (int k = 0; k < 12; ++k) {
        const auto match = shape.match(items.at(k));
        QVERIFY2(match.hasMatch(), qPrintable(items.at(k)));
        // Only the last item wraps: for k = 11 the branch is 12 % 12 = 0, which is 子, the start is
        // hour 23 and the end is 24 % 24 = 0.
        QCOMPARE(varnel::engine::branch_index(match.captured(1)), (k + 1) % 12);
        QCOMPARE(match.captured(2).toInt(), (2 * k + 1) % 24);
        QCOMPARE(match.captured(3).toInt(), (2 * k + 2) % 24);
    }
}

void TestVocabulary::element_order() {
    // This is not the generating cycle 木火土金水, so an index into this list cannot be used to step
    // through that cycle.
    QCOMPARE(varnel::engine::elements().join(QString()), u"金木水火土"_s);
    QCOMPARE(varnel::engine::stems().join(QString()), reference::kStems);
    QCOMPARE(varnel::engine::branches().join(QString()), reference::kBranches);
    QCOMPARE(varnel::engine::animals().join(QString()), reference::kAnimals);
}

// A pillar value is its place in the cycle: its characters, its stem and branch and the pair
// they make are the cycle's, and a count past either end folds back into it.
void TestVocabulary::typed_pillars() {
    using varnel::engine::Pillar;
    for (int position = 1; position <= 60; ++position) {
        const Pillar pillar = Pillar::at(position);
        const QString pair = reference::kCycle.at(position - 1);
        QCOMPARE(pillar.position(), position);
        QCOMPARE(text(pillar), pair);
        QCOMPARE(text(pillar.stem()) + text(pillar.branch()), pair);
        QCOMPARE(Pillar::of(pillar.stem(), pillar.branch()), pillar);
        QCOMPARE(varnel::engine::pillar_of_text(pair), pillar);
    }
    QCOMPARE(Pillar::at(61), Pillar::at(1));
    QCOMPARE(Pillar::at(0), Pillar::at(60));
    QCOMPARE(Pillar(), Pillar::at(1));
    // A yang stem never meets a yin branch.
    QCOMPARE(Pillar::of(varnel::engine::Stem::Jia, varnel::engine::Branch::Chou), std::nullopt);
}

// Only the exact character names a value.
void TestVocabulary::typed_texts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stem");
    QTest::addColumn<bool>("branch");
    QTest::addColumn<bool>("element");
    QTest::addColumn<bool>("pillar");
    QTest::newRow("甲") << u"甲"_s << true << false << false << false;
    QTest::newRow("亥") << u"亥"_s << false << true << false << false;
    QTest::newRow("土") << u"土"_s << false << false << true << false;
    QTest::newRow("癸亥") << u"癸亥"_s << false << false << false << true;
    // Both characters are valid, yet stem 0 and branch 1 differ in parity, so no pillar has this
    // text.
    QTest::newRow("甲丑") << u"甲丑"_s << false << false << false << false;
    QTest::newRow("blank") << u"甲 "_s << false << false << false << false;
    QTest::newRow("empty") << QString() << false << false << false << false;
}

void TestVocabulary::typed_texts() {
    QFETCH(QString, text);
    QFETCH(bool, stem);
    QFETCH(bool, branch);
    QFETCH(bool, element);
    QFETCH(bool, pillar);
    QCOMPARE(varnel::engine::stem_of_text(text).has_value(), stem);
    QCOMPARE(varnel::engine::branch_of_text(text).has_value(), branch);
    QCOMPARE(varnel::engine::element_of_text(text).has_value(), element);
    QCOMPARE(varnel::engine::pillar_of_text(text).has_value(), pillar);
    // The fetched variable `text` hides the function of that name, hence the full qualification.
    // The flag has just been matched with has_value(), so there is a value to dereference.
    if (stem) QCOMPARE(varnel::engine::text(*varnel::engine::stem_of_text(text)), text);
    if (branch) QCOMPARE(varnel::engine::text(*varnel::engine::branch_of_text(text)), text);
    if (element) QCOMPARE(varnel::engine::text(*varnel::engine::element_of_text(text)), text);
}

QTEST_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
