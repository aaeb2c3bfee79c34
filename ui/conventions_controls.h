#pragma once
#include <QObject>
#include <QString>

#include "engine/solar_chart/conventions.h"

class QLabel;
class QWidget;

namespace varnel::ui {
class PickList;

// 专业排盘's two choices, where the day turns in the 子 period and how the luck start is
// counted, with the line that says what the last switch changed. The controls are the window's
// own children, placed in its units from (x, y): cbx_zi_hour, cbx_qiyun and st_switch.
class ConventionsControls final : public QObject {
    Q_OBJECT
public:
    // Without `switch_line` the line is left out: the settings window only keeps the choice.
    // The line, right of the lists, wraps within `switch_width` onto a second line.
    ConventionsControls(QWidget* window, int x, int y, bool switch_line = true,
                        int switch_width = 1300);

    // Shows the conventions the chart is taken by; picks nothing.
    void show(const engine::Conventions& conventions);
    void tell(const QString& line);

    QWidget* first() const;
    QWidget* last() const;
    // Out of the Tab chain, each list opened by its shortcut instead (the settings window,
    // where taking the focus would pull it out of a password field and run its check).
    void open_by_shortcuts(const QString& zi_hour_key, const QString& qiyun_key);

signals:
    // The user picked another rule or count.
    void picked(const engine::Conventions& conventions);

private:
    engine::Conventions picked_conventions() const;

    PickList* zi_hour_ = nullptr;
    PickList* qiyun_ = nullptr;
    QLabel* switch_line_ = nullptr;
    bool showing_ = false;
};
}  // namespace varnel::ui
