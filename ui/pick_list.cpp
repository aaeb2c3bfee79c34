#include "ui/pick_list.h"

#include <QAbstractItemView>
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
}  // namespace

PickList::PickList(QWidget* parent, const QString& name, const QStringList& items, int x, int y,
                   int width, int open_height)
    : QComboBox(parent) {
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
