#include "ui/case_table.h"

#include "cases/columns.h"
#include "cases/library.h"
#include "cases/tags.h"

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
QString pillars_of(const cases::Case& c) {
    if (!c.saved) return {};
    return QStringList(c.saved->reading.pillars.begin(), c.saved->reading.pillars.end()).join(u' ');
}
}  // namespace

CaseTable::CaseTable(cases::Library& library, QObject* parent)
    : QAbstractTableModel(parent), library_(library) {}

CaseTable::Row CaseTable::row_of(const cases::Case& c) {
    return {c, cases::birth_text(c.birth), pillars_of(c), cases::tags_text(c.tags)};
}

std::optional<cases::Error> CaseTable::reload() {
    beginResetModel();
    rows_.clear();
    const auto all = library_.all();
    if (all) {
        rows_.reserve(all->size());
        for (const cases::Case& c : *all) rows_.append(row_of(c));
    }
    endResetModel();
    return all.failure();
}

int CaseTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CaseTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CaseTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Row& row = rows_.at(index.row());
    if (role == kSortRole && index.column() == Changed) return row.c.changed_at;
    if (role != Qt::DisplayRole && role != kSortRole && role != Qt::EditRole &&
        role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
        case Name:
            return row.c.name;
        case Birth:
            return row.birth;
        case Pillars:
            return row.pillars;
        case Sex:
            return row.c.sex ? engine::sex_text(*row.c.sex) : QString();
        // One line of the note in the table; the whole of it in the tool tip and the editor.
        case Note:
            return role == Qt::DisplayRole ? row.c.note.section(u'\n', 0, 0) : row.c.note;
        // Only the rows on screen show it, so the local time is worked out for those alone.
        case Changed:
            return row.c.changed_at.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s);
        case Tags:
            return row.tags;
        default:
            return {};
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
    Row& row = rows_[index.row()];
    const QString text = value.toString();
    if (index.column() == Name && text == row.c.name) return false;
    if (index.column() == Note && text == row.c.note) return false;
    if (index.column() == Tags && text == row.tags) return false;
    std::optional<cases::Error> error;
    if (index.column() == Tags) {
        const auto tags = cases::tags_of_text(text);
        error = tags ? library_.set_tags(row.c.id, *tags, row.c.revision) : tags.failure();
    } else {
        // As the row was read: a case another desk changed since is not overwritten.
        error = index.column() == Name ? library_.rename(row.c.id, text, row.c.revision)
                                       : library_.set_note(row.c.id, text, row.c.revision);
    }
    if (error) {
        emit refused(error->message);
        return false;
    }
    if (const auto changed = library_.find(index.column() == Name ? text : row.c.name))
        row = row_of(*changed);
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

CaseFilter::CaseFilter(QObject* parent)
    : QSortFilterProxyModel(parent), collator_(QLocale(QLocale::Chinese, QLocale::China)) {
    // 命例2 before 命例10.
    collator_.setNumericMode(true);
}

bool CaseFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return collator_.compare(a.toString(), b.toString()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}

void CaseFilter::set_text(const QString& text) {
    if (text == text_) return;
    text_ = text;
    const auto words = cases::search_words(text);
    words_ = words ? std::optional(*words) : std::nullopt;
    invalidateFilter();
}

bool CaseFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    if (parent.isValid() || !words_) return false;
    if (words_->isEmpty()) return true;
    const auto* table = static_cast<const CaseTable*>(sourceModel());
    return cases::matches(table->case_at(row), *words_);
}
}  // namespace varnel::ui
