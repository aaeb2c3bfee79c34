#include "ui/case_table.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

#include "cases/case_row.h"
#include "cases/columns.h"
#include "cases/library.h"
#include "cases/tags.h"
#include "ui/logging.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
// The columns the library keeps take their headings from its column table; the birth and the
// pillars are the window's own.
const QStringList& headers() {
    using cases::Column;
    static const QStringList names = {cases::heading(Column::Name),
                                      u"出生时间"_s,
                                      u"四柱"_s,
                                      cases::heading(Column::Sex),
                                      cases::heading(Column::Note),
                                      cases::heading(Column::ChangedAt),
                                      cases::heading(Column::Tags)};
    return names;
}

// The pillars as the case keeps them, one space apart.
QString pillars_of(const cases::ListedCase& c) {
    if (!c.pillars) return {};
    return QStringList(c.pillars->begin(), c.pillars->end()).join(u' ');
}

// The rows shown whose birth and sex are read at once: the page of a row on screen.
constexpr int kPage = 128;
}  // namespace

CaseTable::CaseTable(cases::Library& library, QObject* parent)
    : QAbstractTableModel(parent),
      library_(library),
      collator_(QLocale(QLocale::Chinese, QLocale::China)) {
    // 命例2 before 命例10.
    collator_.setNumericMode(true);
}

CaseTable::Details CaseTable::details_of(const cases::Case& c) {
    return {cases::birth_text(c.birth), c.sex ? engine::sex_text(*c.sex) : QString()};
}

std::optional<cases::Error> CaseTable::reload() {
    beginResetModel();
    auto listed = library_.listing();
    rows_ = listed ? std::move(*listed) : QList<cases::ListedCase>();
    details_ = QList<std::optional<Details>>(rows_.size());
    arrange();
    endResetModel();
    return listed.failure();
}

void CaseTable::read_details(const QList<int>& rows) const {
    QHash<qint64, int> wanted;
    for (const int row : rows)
        if (!details_.at(row)) wanted.insert(rows_.at(row).id, row);
    if (wanted.isEmpty()) return;
    // Every case read at once when most are wanted, as a sort by the birth or the sex asks.
    const auto found = wanted.size() > kPage
                           ? library_.all()
                           : library_.find_ids(QList(wanted.keyBegin(), wanted.keyEnd()));
    if (!found)
        qCWarning(logging).noquote() << "births not read:" << found.error().message;
    else
        for (const cases::Case& c : *found)
            if (const auto at = wanted.constFind(c.id); at != wanted.cend())
                details_[*at] = details_of(c);
    // A case gone meanwhile, or a read that failed, shows no birth rather than asking again at
    // each paint.
    for (const int row : std::as_const(wanted))
        if (!details_.at(row)) details_[row] = Details();
}

cases::Result<cases::Case> CaseTable::case_at(int row) const {
    const cases::ListedCase& listed = rows_.at(shown_.at(row));
    const auto found = library_.find_ids({listed.id});
    if (!found) return found.error();
    if (found->isEmpty()) return cases::case_gone();
    cases::Case c = found->first();
    c.revision = listed.revision;
    return c;
}

int CaseTable::row_of_id(qint64 id) const {
    for (int row = 0; row < shown_.size(); ++row)
        if (rows_.at(shown_.at(row)).id == id) return row;
    return -1;
}

QString CaseTable::text_of(int row, int column) const {
    const cases::ListedCase& c = rows_.at(row);
    const std::optional<Details>& details = details_.at(row);
    switch (column) {
        case Name:
            return c.name;
        case Birth:
            return details ? details->birth : QString();
        case Pillars:
            return pillars_of(c);
        case Sex:
            return details ? details->sex : QString();
        case Note:
            return c.note;
        case Tags:
            return c.tags;
        default:
            return {};
    }
}

void CaseTable::arrange() {
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    const bool down = sort_order_ == Qt::DescendingOrder;
    if (sort_column_ == Changed) {
        std::stable_sort(order_.begin(), order_.end(), [this, down](int a, int b) {
            const QDateTime& x = rows_.at(a).changed_at;
            const QDateTime& y = rows_.at(b).changed_at;
            return down ? y < x : x < y;
        });
    } else {
        if (sort_column_ == Birth || sort_column_ == Sex) read_details(order_);
        // One key for each text, compared as bytes: far cheaper than the collator's comparison
        // at each of the sort's steps.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(std::size_t(rows_.size()));
        for (int row = 0; row < rows_.size(); ++row)
            keys.push_back(collator_.sortKey(text_of(row, sort_column_)));
        std::stable_sort(order_.begin(), order_.end(), [&keys, down](int a, int b) {
            const int compared = keys[std::size_t(a)].compare(keys[std::size_t(b)]);
            return down ? compared > 0 : compared < 0;
        });
    }
    filter();
}

void CaseTable::filter() {
    shown_.clear();
    if (!words_) return;
    if (words_->isEmpty()) {
        shown_ = order_;
        return;
    }
    for (const int row : std::as_const(order_))
        if (cases::matches(rows_.at(row), *words_)) shown_.append(row);
}

void CaseTable::set_text(const QString& text) {
    if (text == text_) return;
    text_ = text;
    const auto words = cases::search_words(text);
    words_ = words ? std::optional(*words) : std::nullopt;
    beginResetModel();
    filter();
    endResetModel();
}

void CaseTable::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> cases_before;
    for (const QModelIndex& index : before) cases_before.append(shown_.at(index.row()));
    sort_column_ = column;
    sort_order_ = order;
    arrange();
    // The selection and the current case stay with their cases.
    QList<int> position(rows_.size(), -1);
    for (int row = 0; row < shown_.size(); ++row) position[shown_.at(row)] = row;
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(position.at(cases_before.at(i)), before.at(i).column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int CaseTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

int CaseTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CaseTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = shown_.at(index.row());
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) return {};
    if (role == Qt::EditRole && unsaved_ && unsaved_->index == index) return unsaved_->text;
    if ((index.column() == Birth || index.column() == Sex) && !details_.at(row)) {
        const int first = index.row() / kPage * kPage;
        read_details(shown_.mid(first, kPage));
    }
    switch (index.column()) {
        // One line of the note in the table; the whole of it in the tool tip and the editor.
        case Note:
            return role == Qt::DisplayRole ? rows_.at(row).note.section(u'\n', 0, 0)
                                           : rows_.at(row).note;
        // Only the rows on screen show it, so the local time is worked out for those alone.
        case Changed:
            return rows_.at(row).changed_at.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s);
        default:
            return text_of(row, index.column());
    }
}

QVariant CaseTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return headers().value(section);
}

Qt::ItemFlags CaseTable::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == Name || index.column() == Note || index.column() == Tags)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CaseTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const int at = shown_.at(index.row());
    const cases::ListedCase& row = rows_.at(at);
    const QString text = value.toString();
    unsaved_.reset();
    if (index.column() == Name && text == row.name) return false;
    if (index.column() == Note && text == row.note) return false;
    if (index.column() == Tags && text == row.tags) return false;
    std::optional<cases::Error> error;
    if (index.column() == Tags) {
        const auto tags = cases::tags_of_text(text);
        error = tags ? library_.set_tags(row.id, *tags, row.revision) : tags.failure();
    } else {
        // As the row was read: a case another desk changed since is not overwritten.
        error = index.column() == Name ? library_.rename(row.id, text, row.revision)
                                       : library_.set_note(row.id, text, row.revision);
    }
    if (error) {
        unsaved_ = Unsaved{index, text};
        emit refused(index, error->message);
        return false;
    }
    // The row as the library now has it, its new revision with it.
    if (const auto changed = library_.find_ids({row.id}); changed && !changed->isEmpty()) {
        details_[at] = details_of(changed->first());
        rows_[at] = cases::listed_of(changed->first());
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}
}  // namespace varnel::ui
