#include "ui/pick_list.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "ui/controls.h"
#include "ui/units.h"

namespace varnel::ui {
namespace {
// The common height of a control in the tables: a button's.
constexpr int kControlHeight = 108;

// The application's style, except that a list opens as a list, never as a menu.
class ListPopupStyle final : public QProxyStyle {
public:
    ListPopupStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};
// Qt's own combo box names itself by the item picked on Linux, where it leaves its name to the
// label beside it: once picked, the year list would be read as "2024" and no longer as 年份. A
// pick list is named by its accessible name and tells its item as its value.
class PickListAccessible final : public QAccessibleWidget {
public:
    explicit PickListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox), list_(list) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return list_->currentText();
        if (t == QAccessible::Name && !list_->accessibleName().isEmpty())
            return list_->accessibleName();
        return QAccessibleWidget::text(t);
    }

    // Its one child is the list it opens.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list_->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list_->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list_->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != showMenuAction()) return QAccessibleWidget::doAction(name);
        if (list_->view()->isVisible())
            list_->hidePopup();
        else
            list_->showPopup();
    }

private:
    QComboBox* list_;
};

QAccessibleInterface* pick_list_accessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String(PickList::staticMetaObject.className())) return nullptr;
    return new PickListAccessible(static_cast<PickList*>(object));
}
}  // namespace

PickList::PickList(QWidget* parent, const QString& name, const QStringList& items, int x, int y,
                   int width, int open_height)
    : QComboBox(parent) {
    static const bool accessible = (QAccessible::installFactory(pick_list_accessible), true);
    Q_UNUSED(accessible);
    setObjectName(name);
    auto* style = new ListPopupStyle;
    style->setParent(this);  // a widget does not own the style it is given
    setStyle(style);
    set_font(this, Face{12, true});
    setEditable(false);
    addItems(items);
    setCurrentIndex(-1);
    const Units units = Units::of(this);
    const int closed = std::max(sizeHint().height(), units(kControlHeight));
    setGeometry(units(x), units(y), units(width), closed);
    open_height_ = units(open_height);
    // Whole rows as near the height as they come; showPopup sets the height exactly.
    const int row = view()->sizeHintForRow(0);
    if (row > 0) setMaxVisibleItems(std::max(1, list_height() / row));
}

int PickList::list_height() const { return std::max(1, open_height_ - height()); }

void PickList::showPopup() {
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    if (popup == window()) return;
    QRect frame = popup->geometry();
    const bool above = frame.bottom() < mapToGlobal(QPoint(0, 0)).y();
    if (above)
        frame.setTop(frame.bottom() + 1 - list_height());
    else
        frame.setHeight(list_height());
    popup->setGeometry(frame);
}
}  // namespace varnel::ui
