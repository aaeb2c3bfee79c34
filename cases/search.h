#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "cases/case.h"
#include "cases/error.h"
#include "engine/calendar/sexagenary.h"

namespace varnel::cases {
// One word of a search, as the command line and the 命例库 window's search box take it:
//   甲子        a pillar at any place of the chart by the solar terms
//   年:甲辰     a pillar at one place (年 月 日 时; the colon may be full-width)
//   #家人       exactly that tag
//   anything else: part of the name, the note or a tag
struct SearchWord {
    enum class Kind { Text, Tag, Pillar };
    Kind kind = Kind::Text;
    QString text;              // the text or the tag; the pillar's characters
    std::optional<int> place;  // engine::Place of a pillar, nothing for any place
    bool operator==(const SearchWord&) const = default;
};

// The words of a query, split at blanks and other spaces; a case matches when it matches every
// one. A place given with what is not a pillar is refused (Error::Kind::BadText).
Result<QList<SearchWord>> search_words(const QString& query);

// The condition of the words in standard SQL over the table `cases`, with the values of its
// placeholders (":w0", ":w1", …): a true condition for no words. Every text arrives bound.
struct SqlCondition {
    QString where;
    QList<std::pair<QString, QVariant>> values;
};
SqlCondition sql_condition(const QList<SearchWord>& words);

// The same test on a case in hand, for a list already read (the 命例库 window filters its rows
// as one types); it agrees with the query on every word.
bool matches(const Case& c, const QList<SearchWord>& words);
bool matches(const ListedCase& c, const QList<SearchWord>& words);
}  // namespace varnel::cases
