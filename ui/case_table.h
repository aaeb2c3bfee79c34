#pragma once
#include <QAbstractTableModel>
#include <QCollator>
#include <QList>
#include <QSortFilterProxyModel>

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
class CaseTable final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Birth, Pillars, Sex, Note, Changed, Tags, ColumnCount };
    // What a column sorts by: its text, and for the last change the moment itself.
    static constexpr int kSortRole = Qt::UserRole + 2;

    // Empty until reload() reads the cases.
    explicit CaseTable(cases::Library& library, QObject* parent = nullptr);

    // Reads every case again, after an import or a delete; why they could not be read, when
    // they could not (the table is then empty).
    std::optional<cases::Error> reload();
    const cases::Case& case_at(int row) const { return rows_.at(row).c; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // An edit the library refused, and why.
    void refused(const QString& message);

private:
    struct Row {
        cases::Case c;
        QString birth;
        QString pillars;  // "丙寅 癸巳 丙子 甲午", as saved
        QString tags;     // "家人,2024"
    };
    static Row row_of(const cases::Case& c);

    cases::Library& library_;
    QList<Row> rows_;
};

// What the search field leaves of the table: the cases that match every word typed, as
// --find-cases takes them (part of a name, note or tag; #tag; 年:甲辰; a bare pillar). Words
// that do not read yet (年:甲 while it is typed) leave no row. Texts sort as a Chinese reader
// expects them, by pinyin, not by code point.
class CaseFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CaseFilter(QObject* parent = nullptr);
    void set_text(const QString& text);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString text_;
    std::optional<QList<cases::SearchWord>> words_ = QList<cases::SearchWord>();
    QCollator collator_;
};
}  // namespace varnel::ui
