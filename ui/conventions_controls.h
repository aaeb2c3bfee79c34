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
    ConventionsControls(QWidget* window, int x, int y);

    // Shows the conventions the chart is taken by; picks nothing.
    void show(const engine::Conventions& conventions);
    void tell(const QString& line);

    QWidget* first() const;
    QWidget* last() const;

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
