/*
 * Checks the analysis texts in two independent ways, as data-driven tests, so a wrong text fails
 * under the name of its own row. One test holds each text against its length, its leading blanks
 * and two of its characters, typed into the rows below; the other hands the whole texts to the
 * golden helpers for comparison with a stored copy. Both fetch the texts through the lookup
 * functions of the analysis code, with the key parsed from its Chinese name or given as a number
 * from 1 to 12.
 */
#include <QObject>
#include <QTest>

#include "analysis/balance.h"
#include "analysis/destiny.h"
#include "engine/calendar/vocabulary.h"
#include "tests/support/golden.h"

using namespace Qt::StringLiterals;
using namespace varnel::analysis;

namespace {
// Dereferences the lookup's result unchecked, so the text must name a branch; the callers pass
// literals or the engine's own list.
varnel::engine::Branch branch(const QString& text) { return *varnel::engine::branch_of_text(text); }
varnel::engine::Element element(const QString& text) {
    return *varnel::engine::element_of_text(text);
}
}  // namespace

// Qt Test pairs a slot with its rows by name, so a test and its _data slot must be renamed
// together.
class TestTexts : public QObject {
    Q_OBJECT
private slots:
    void transcription_data();
    void transcription();
    void as_written_data();
    void as_written();
};

// A guard against slips in copying the texts: every text's length, its leading blanks, its first
// character after them and its last character, written down here on their own and not taken
// from the program's copy. Study keys that share a verse each have their row.
void TestTexts::transcription_data() {
    // The columns stand in the order in which guard streams its values, and QFETCH must ask for
    // the same names and types.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("blanks");
    QTest::addColumn<QChar>("first");
    QTest::addColumn<QChar>("last");

    // The tag is a temporary that dies with the statement; newRow keeps its own copy.
    const auto guard = [](const char16_t* name, const QString& text, int length, int blanks,
                          char16_t first, char16_t last) {
        QTest::newRow(QString::fromUtf16(name).toUtf8().constData())
            << text << length << blanks << QChar(first) << QChar(last);
    };
    // The length includes the blanks: here 属 must stand at index 4 and 。 at index 87, the last of
    // 88.
    guard(u"star 子", star_paragraph(branch(u"子"_s)), 88, 4, u'属', u'。');
    guard(u"star 丑", star_paragraph(branch(u"丑"_s)), 87, 4, u'属', u'。');
    guard(u"star 寅", star_paragraph(branch(u"寅"_s)), 95, 4, u'属', u'。');
    guard(u"star 卯", star_paragraph(branch(u"卯"_s)), 86, 4, u'属', u'。');
    guard(u"star 辰", star_paragraph(branch(u"辰"_s)), 79, 4, u'属', u'。');
    // The blanks are not even: 巳 has five and 未 three, where the other stars have four.
    guard(u"star 巳", star_paragraph(branch(u"巳"_s)), 91, 5, u'属', u'。');
    guard(u"star 午", star_paragraph(branch(u"午"_s)), 80, 4, u'属', u'。');
    guard(u"star 未", star_paragraph(branch(u"未"_s)), 89, 3, u'属', u'。');
    guard(u"star 申", star_paragraph(branch(u"申"_s)), 97, 4, u'属', u'。');
    guard(u"star 酉", star_paragraph(branch(u"酉"_s)), 103, 4, u'属', u'。');
    guard(u"star 戌", star_paragraph(branch(u"戌"_s)), 110, 4, u'属', u'。');
    guard(u"star 亥", star_paragraph(branch(u"亥"_s)), 94, 4, u'属', u'。');
    // These twelve rows expect the same four values, so two verses changing places would pass
    // here; the golden comparison tells them apart.
    guard(u"marriage 1", marriage_verse(1), 24, 0, u'夫', u'。');
    guard(u"marriage 2", marriage_verse(2), 24, 0, u'夫', u'。');
    guard(u"marriage 3", marriage_verse(3), 24, 0, u'夫', u'。');
    guard(u"marriage 4", marriage_verse(4), 24, 0, u'夫', u'。');
    guard(u"marriage 5", marriage_verse(5), 24, 0, u'夫', u'。');
    guard(u"marriage 6", marriage_verse(6), 24, 0, u'夫', u'。');
    guard(u"marriage 7", marriage_verse(7), 24, 0, u'夫', u'。');
    guard(u"marriage 8", marriage_verse(8), 24, 0, u'夫', u'。');
    guard(u"marriage 9", marriage_verse(9), 24, 0, u'夫', u'。');
    guard(u"marriage 10", marriage_verse(10), 24, 0, u'夫', u'。');
    guard(u"marriage 11", marriage_verse(11), 24, 0, u'夫', u'。');
    guard(u"marriage 12", marriage_verse(12), 24, 0, u'夫', u'。');
    // The first character separates groups of keys: if key 7 took the verse of key 8, it would
    // begin with 向 instead of 破.
    guard(u"study 1", study_verse(1), 24, 0, u'建', u'。');
    guard(u"study 2", study_verse(2), 24, 0, u'皆', u'。');
    guard(u"study 3", study_verse(3), 24, 0, u'皆', u'。');
    guard(u"study 4", study_verse(4), 24, 0, u'皆', u'。');
    guard(u"study 5", study_verse(5), 24, 0, u'空', u'。');
    guard(u"study 6", study_verse(6), 24, 0, u'空', u'。');
    guard(u"study 7", study_verse(7), 24, 0, u'破', u'。');
    guard(u"study 8", study_verse(8), 24, 0, u'向', u'。');
    guard(u"study 9", study_verse(9), 24, 0, u'向', u'。');
    guard(u"study 10", study_verse(10), 24, 0, u'向', u'。');
    guard(u"study 11", study_verse(11), 24, 0, u'合', u'。');
    guard(u"study 12", study_verse(12), 24, 0, u'合', u'。');
    // First and last characters agree throughout, so the length does the work here, except between
    // keys of equal length such as 7 and 9.
    guard(u"health 1", health_text(1), 40, 0, u'幼', u'。');
    guard(u"health 2", health_text(2), 41, 0, u'幼', u'。');
    guard(u"health 3", health_text(3), 41, 0, u'幼', u'。');
    guard(u"health 4", health_text(4), 37, 0, u'幼', u'。');
    guard(u"health 5", health_text(5), 39, 0, u'幼', u'。');
    guard(u"health 6", health_text(6), 43, 0, u'幼', u'。');
    guard(u"health 7", health_text(7), 44, 0, u'幼', u'。');
    guard(u"health 8", health_text(8), 45, 0, u'幼', u'。');
    guard(u"health 9", health_text(9), 44, 0, u'幼', u'。');
    guard(u"health 10", health_text(10), 42, 0, u'幼', u'。');
    guard(u"health 11", health_text(11), 36, 0, u'幼', u'。');
    guard(u"health 12", health_text(12), 41, 0, u'幼', u'。');
    // tst_report.cpp cuts this paragraph out of the report by the same 131, so a new length must
    // be entered there too.
    guard(u"general", general_paragraph(), 131, 4, u'对', u'。');
    guard(u"balance 金", balance_paragraph(element(u"金"_s)), 269, 0, u'此', u'。');
    guard(u"balance 木", balance_paragraph(element(u"木"_s)), 269, 0, u'此', u'。');
    guard(u"balance 水", balance_paragraph(element(u"水"_s)), 281, 0, u'此', u'。');
    guard(u"balance 火", balance_paragraph(element(u"火"_s)), 267, 0, u'此', u'。');
    guard(u"balance 土", balance_paragraph(element(u"土"_s)), 266, 0, u'此', u'。');
}

void TestTexts::transcription() {
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, blanks);
    QFETCH(QChar, first);
    QFETCH(QChar, last);

    // Length goes first because a failed QCOMPARE leaves the function: the indexing below is
    // reached only with a text of the expected size.
    QCOMPARE(text.size(), length);
    int leading = 0;
    while (leading < text.size() && text.at(leading) == u' ') ++leading;
    QCOMPARE(leading, blanks);
    // The leading blanks are known to equal the expected count by now, so this index is the first
    // character after them.
    QCOMPARE(text.at(blanks), first);
    QCOMPARE(text.back(), last);
}

// Every text of the tables, reached by its key as the reading reaches it, against the copy in
// tests/data/texts.golden: one character changed anywhere fails that text's row. The study keys
// each have their row, so the table of which key takes which verse is pinned too.
void TestTexts::as_written_data() {
    golden::Texts texts;
    for (const QString& palace : varnel::engine::branches())
        texts.append({u"analysis/star/"_s + palace, star_paragraph(branch(palace))});
    // Serves the three tables that are functions of a number from 1 to 12, giving row names such
    // as analysis/study/7.
    const auto by_key = [&texts](const QString& table, QString (*text)(int)) {
        for (int key = 1; key <= 12; ++key)
            texts.append({u"analysis/%1/%2"_s.arg(table).arg(key), text(key)});
    };
    by_key(u"marriage"_s, marriage_verse);
    by_key(u"study"_s, study_verse);
    by_key(u"health"_s, health_text);
    texts.append({u"analysis/general"_s, general_paragraph()});
    // The loop variable hides the helper of the same name, so the call needs the leading :: to
    // reach the function.
    for (const QString& element : varnel::engine::elements())
        texts.append({u"analysis/balance/"_s + element, balance_paragraph(::element(element))});
    golden::add_rows(u"texts.golden"_s, u"analysis/"_s, texts);
}

void TestTexts::as_written() { golden::check_row(); }

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
