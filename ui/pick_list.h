#pragma once
#include <QComboBox>
#include <QStringList>

namespace varnel::ui {
// A drop-down list the user can only pick from, nothing picked at first. The window table
// gives the height of the opened list, from the top of the box to the bottom of the list; the
// closed box is as high as a button. Opened, it drops below the box (above where the screen
// has no room below) as a list with a scroll bar, exactly that high, whatever the style would
// do: Fusion, left to itself, opens a menu as tall as every item needs.
class PickList final : public QComboBox {
    Q_OBJECT
public:
    PickList(QWidget* parent, const QString& name, const QStringList& items, int x, int y,
             int width, int open_height);

    // The opened list's own height in pixels: the table's height less the closed box.
    int list_height() const;

    void showPopup() override;

private:
    int open_height_ = 0;  // pixels
};
}  // namespace varnel::ui
