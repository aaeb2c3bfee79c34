/*
 * Turns a typed query into a list of words and tests cases against that list in two ways: in
 * memory, or as an SQL condition with bound values. A query goes through search_words first, which
 * either refuses it or gives the list that both public matches overloads and sql_condition take.
 * Words are joined by AND, the columns or places where one word may be found by OR. A change to
 * what a word means has to be made in both tests.
 */
#include "cases/search.h"

#include <QStringList>
#include <array>

#include "cases/columns.h"
#include "cases/tags.h"

using namespace Qt::StringLiterals;

namespace varnel::cases {
namespace {
// The places by the character that names them, in the chart's order.
const std::array<QChar, 4> kPlaces = {u'年', u'月', u'日', u'时'};
// In the order of kPlaces, since one index serves both: place 2 is 日 and the day pillar's column.
const std::array<Column, 4> kPillarColumns = {Column::YearPillar, Column::MonthPillar,
                                              Column::DayPillar, Column::HourPillar};

std::optional<int> place_of(QChar c) {
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        if (kPlaces[i] == c) return int(i);
    }
    return std::nullopt;
}

// A LIKE pattern that finds `text` as it is: its wildcards and the escape taken literally.
QString literal(const QString& text) {
    QString escaped = text;
    // The backslash is doubled first; done last, it would double the ones just put before % and _.
    // So 50%_a becomes 50\%\_a.
    escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
    return escaped;
}
}  // namespace

Result<QList<SearchWord>> search_words(const QString& query) {
    // Split at any space, the full-width one of a Chinese keyboard included.
    QStringList split;
    QString current;
    // The space added at the end closes the last word, which would otherwise be left in `current`.
    for (const QChar c : query + u' ') {
        if (!c.isSpace()) {
            current.append(c);
        } else if (!current.isEmpty()) {
            split.append(current);
            current.clear();
        }
    }
    QList<SearchWord> words;
    for (const QString& word : split) {
        SearchWord found;
        // The length is tested first, as at(1) needs two characters. 年甲子 has no colon, so it is
        // not read as a place with its pillar.
        const bool placed =
            word.size() >= 2 && place_of(word.at(0)) && (word.at(1) == u':' || word.at(1) == u'：');
        if (placed) {
            const QString pillar = word.mid(2);
            if (!engine::pillar_of_text(pillar))
                return Error{Error::Kind::BadText, u"“%1”中的“%2”不是干支，应写如 %3:甲子。"_s.arg(
                                                       word, pillar, word.at(0))};
            found = {SearchWord::Kind::Pillar, pillar, place_of(word.at(0))};
        } else if (word.size() > 1 && word.startsWith(u'#')) {
            // Tested before the bare pillar, so #甲子 is a tag. A lone # is too short for one and
            // goes on to the tests below.
            found = {SearchWord::Kind::Tag, word.mid(1), std::nullopt};
        } else if (engine::pillar_of_text(word)) {
            found = {SearchWord::Kind::Pillar, word, std::nullopt};
        } else {
            found = {SearchWord::Kind::Text, word, std::nullopt};
        }
        // Equality takes in kind, text and place: 甲子 typed twice is kept once, while 甲子 and 年:甲子
        // both stay.
        if (!words.contains(found)) words.append(found);
    }
    return words;
}

namespace {
// A tag of the tags' text, "家人,2024", as a whole.
bool has_tag(QStringView tags, const QString& tag) {
    for (const QStringView one : tags.tokenize(u','))
        if (one == tag) return true;
    return false;
}

bool matches(const QString& name, const QString& note, const QString& tags,
             const std::array<QString, 4>* pillars, const QList<SearchWord>& words) {
    for (const SearchWord& word : words) {
        bool found = false;
        switch (word.kind) {
            case SearchWord::Kind::Text:
                found = name.contains(word.text) || note.contains(word.text) ||
                        tags.contains(word.text);
                break;
            case SearchWord::Kind::Tag:
                found = has_tag(tags, word.text);
                break;
            case SearchWord::Kind::Pillar:
                // No saved chart, no pillar to compare: the break leaves the switch with `found`
                // still false, and the case is refused below.
                if (!pillars) break;
                for (std::size_t place = 0; place < kPlaces.size(); ++place) {
                    if (word.place && *word.place != int(place)) continue;
                    found = found || (*pillars)[place] == word.text;
                }
                break;
        }
        if (!found) return false;
    }
    return true;
}
}  // namespace

bool matches(const Case& c, const QList<SearchWord>& words) {
    return matches(c.name, c.note, tags_text(c.tags), c.saved ? &c.saved->reading.pillars : nullptr,
                   words);
}

bool matches(const ListedCase& c, const QList<SearchWord>& words) {
    return matches(c.name, c.note, c.tags, c.pillars ? &*c.pillars : nullptr, words);
}

SqlCondition sql_condition(const QList<SearchWord>& words) {
    SqlCondition condition;
    QStringList parts;
    // Each use of a value has a placeholder of its own: not every driver takes one name twice.
    const auto value = [&condition](const QVariant& bound) {
        // Numbered by the values so far, so the name is made before the append. For 张 年:甲子 the
        // text takes :w0 to :w2, one for each column, and the pillar :w3.
        const QString name = u":w%1"_s.arg(condition.values.size());
        condition.values.append({name, bound});
        return name;
    };
    for (const SearchWord& word : words) {
        switch (word.kind) {
            case SearchWord::Kind::Text: {
                const QString pattern = u'%' + literal(word.text) + u'%';
                QStringList any;
                for (const Column column : {Column::Name, Column::Note, Column::Tags})
                    any.append(u"%1 LIKE %2 ESCAPE '\\'"_s.arg(sql_name(column), value(pattern)));
                // The brackets hold one word's ORs together, as AND binds tighter once the words
                // are joined.
                parts.append(u'(' + any.join(u" OR "_s) + u')');
                break;
            }
            case SearchWord::Kind::Tag:
                // Commas around the stored text let the first and last tag be found like the
                // others: 家人,2024 becomes ,家人,2024, which holds ,家人, but not ,家,.
                parts.append(u"(',' || %1 || ',') LIKE %2 ESCAPE '\\'"_s.arg(
                    sql_name(Column::Tags), value(u"%,"_s + literal(word.text) + u",%"_s)));
                break;
            case SearchWord::Kind::Pillar: {
                QStringList any;
                for (std::size_t place = 0; place < kPillarColumns.size(); ++place) {
                    if (word.place && *word.place != int(place)) continue;
                    // A NULL column equals nothing in SQL, so a case without a saved chart fails
                    // here as it does in matches.
                    any.append(u"%1 = %2"_s.arg(sql_name(kPillarColumns[place]), value(word.text)));
                }
                parts.append(u'(' + any.join(u" OR "_s) + u')');
                break;
            }
        }
    }
    condition.where = parts.isEmpty() ? u"1 = 1"_s : parts.join(u" AND "_s);
    return condition;
}
}  // namespace varnel::cases
