#include "ui/choice_cells.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "ui/colours.h"
#include "ui/controls.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kChosen = u"（已选）"_s;
constexpr int kFocusFrame = 2;
}  // namespace

ChoiceCells::ChoiceCells(const QList<QLabel*>& cells, QObject* parent)
    : QObject(parent), cells_(cells) {
    for (QLabel* cell : cells_) {
        // A static label takes no input; these must take clicks and keys. Until the first
        // refresh each takes the focus, so that a window can put them in its Tab order, which
        // leaves out a widget that takes none.
        cell->setEnabled(true);
        cell->setFocusPolicy(Qt::StrongFocus);
        cell->installEventFilter(this);
    }
}

bool ChoiceCells::choosable(int cell) const {
    return cell >= 0 && cell < cells_.size() && !cells_[cell]->text().isEmpty();
}

void ChoiceCells::refresh() {
    if (marked_ && !choosable(*marked_)) marked_.reset();
    mark(marked_);
}

void ChoiceCells::mark(std::optional<int> cell) {
    marked_ = cell && choosable(*cell) ? cell : std::nullopt;
    for (int k = 0; k < cells_.size(); ++k) {
        QLabel* label = cells_[k];
        const bool chosen = marked_ == k;
        paint(label, Qt::black, chosen ? kLightBlue : Qt::white);
        // The name says where the cell stands; the description is what it shows, and whether
        // it is the one chosen.
        const QString description = label->text() + (chosen ? kChosen : QString());
        if (label->accessibleDescription() != description)
            label->setAccessibleDescription(description);
    }
    set_tab_stop();
}

Qt::FocusPolicy ChoiceCells::policy(int cell, int stop) const {
    if (cell == stop) return Qt::StrongFocus;
    return choosable(cell) ? Qt::ClickFocus : Qt::NoFocus;
}

void ChoiceCells::set_tab_stop() {
    int stop = marked_.value_or(-1);
    for (int k = 0; stop < 0 && k < cells_.size(); ++k)
        if (choosable(k)) stop = k;
    for (int k = 0; k < cells_.size(); ++k) cells_[k]->setFocusPolicy(policy(k, stop));
}

void ChoiceCells::focus(int cell) {
    if (!choosable(cell)) return;
    // The cell with the focus takes the row's stop, so Tab leaves and comes back to it.
    for (int k = 0; k < cells_.size(); ++k) cells_[k]->setFocusPolicy(policy(k, cell));
    cells_[cell]->setFocus(Qt::OtherFocusReason);
}

bool ChoiceCells::eventFilter(QObject* watched, QEvent* event) {
    // A cell being destroyed is no longer a label by then, and loses its focus all the same.
    auto* label = qobject_cast<QLabel*>(watched);
    const auto at = label ? cells_.indexOf(label) : -1;
    if (at < 0) return false;
    const int cell = int(at);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !choosable(cell))
                return false;
            focus(cell);
            mark(cell);
            emit chosen(cell);
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            int next = -1;
            if (key == Qt::Key_Left) next = cell - 1;
            if (key == Qt::Key_Right) next = cell + 1;
            if (key == Qt::Key_Home) next = 0;
            if (key == Qt::Key_End) next = int(cells_.size()) - 1;
            if (next >= 0) {
                // Home and End go to the first and last cells that can be chosen.
                const int step = key == Qt::Key_End || key == Qt::Key_Left ? -1 : 1;
                while (next >= 0 && next < cells_.size() && !choosable(next)) next += step;
                focus(next);
                return true;
            }
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                mark(cell);
                emit chosen(cell);
                return true;
            }
            return false;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The cell with the focus has a heavier frame than the others.
            cells_[cell]->setLineWidth(event->type() == QEvent::FocusIn ? kFocusFrame : 1);
            return false;
        default:
            return false;
    }
}
}  // namespace varnel::ui
