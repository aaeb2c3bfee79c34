#pragma once
#include <QList>
#include <QObject>
#include <optional>

class QLabel;

namespace varnel::ui {
// A row of framed cells to choose one of, by a click or by the keyboard: the row is one stop of
// Tab, ← → Home End go along it and Space or Enter choose the cell with the focus. The cell
// chosen stands out, and a screen reader hears that it is chosen.
class ChoiceCells final : public QObject {
    Q_OBJECT
public:
    ChoiceCells(const QList<QLabel*>& cells, QObject* parent);

    // Only cells with text can be chosen or take the focus: call it whenever their texts change,
    // the first time once the window has put them in its Tab order.
    void refresh();
    // Shows `cell` as chosen (or none) without telling anyone.
    void mark(std::optional<int> cell);
    std::optional<int> marked() const { return marked_; }

signals:
    void chosen(int cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool choosable(int cell) const;
    void focus(int cell);
    Qt::FocusPolicy policy(int cell, int stop) const;
    // The one cell Tab stops at: the chosen one, else the first that can be chosen.
    void set_tab_stop();

    QList<QLabel*> cells_;
    std::optional<int> marked_;
};
}  // namespace varnel::ui
