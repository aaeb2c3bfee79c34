#pragma once
#include <QAbstractTableModel>
#include <QCollator>
#include <QList>
#include <QPersistentModelIndex>

#include "cases/case.h"
#include "cases/search.h"

namespace varnel::cases {
class Library;
}

namespace varnel::ui {
// The cases of the library as the 命例库 window lists them, one row a case: name, birth, the
// four pillars by the solar terms as the case keeps them, sex, note, last changed, tags. Name,
// note and tags can be edited in place; the library decides whether a new name is taken. No case
// is charted to list it.
//
// The model sorts and filters itself: a proxy over 100,000 rows asks the view's header for every
// row it hides and compares texts with the collator at each step, where here each text is turned
// into its collation key once and a search walks the sorted rows once. Texts sort as a Chinese
// reader expects them, by pinyin, not by code point. The search takes the words of --find-cases
// (part of a name, note or tag; #tag; 年:甲辰; a bare pillar); words that do not read yet (年:甲
// while it is typed) leave no row.
//
// Of every case it reads only what the search and the sort by name need (Library::listing); the
// birth and the sex are read for the rows on screen, a page at a time, and for every row when
// the list is sorted by either.
class CaseTable final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Birth, Pillars, Sex, Note, Changed, Tags, ColumnCount };

    // Empty until reload() reads the cases.
    explicit CaseTable(cases::Library& library, QObject* parent = nullptr);

    // Reads every case again, after an import or a delete; why they could not be read, when
    // they could not (the table is then empty).
    std::optional<cases::Error> reload();
    // The case of a row shown, read whole from the library, with the revision the list read:
    // a change made with it is refused when another desk changed the case since.
    cases::Result<cases::Case> case_at(int row) const;
    qint64 id_at(int row) const { return rows_.at(shown_.at(row)).id; }
    // The row that shows the case of that id, -1 when none does.
    int row_of_id(qint64 id) const;
    // What the search field holds; the rows shown are those it finds.
    void set_text(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Drops the text of an edit the library refused (the user gave it up).
    void forget_unsaved() { unsaved_.reset(); }

signals:
    // An edit of the cell the library refused, and why. Until the next edit, or
    // forget_unsaved(), the cell's editor opens with the text that was typed, not lost.
    void refused(const QModelIndex& index, const QString& message);

private:
    // What a row shows that the list does not read of every case.
    struct Details {
        QString birth;  // "农历1986年4月24日 午时"
        QString sex;
    };
    static Details details_of(const cases::Case& c);
    // Reads the details of the rows given (of rows_) that lack them: a page of the rows shown,
    // or every row.
    void read_details(const QList<int>& rows) const;
    // The text a column shows and sorts by, of a row of rows_; the birth and the sex once read.
    QString text_of(int row, int column) const;
    // Puts every row in the order of the column, then the search's rows in that order.
    void arrange();
    void filter();

    cases::Library& library_;
    QList<cases::ListedCase> rows_;
    // Each row's, read when the row is first shown: kept by a const model as the view asks.
    mutable QList<std::optional<Details>> details_;
    QList<int> order_;  // every row, sorted
    QList<int> shown_;  // the rows found, sorted
    int sort_column_ = Name;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
    std::optional<QList<cases::SearchWord>> words_ = QList<cases::SearchWord>();
    QString text_;
    QCollator collator_;
    struct Unsaved {
        QPersistentModelIndex index;
        QString text;
    };
    std::optional<Unsaved> unsaved_;
};
}  // namespace varnel::ui
