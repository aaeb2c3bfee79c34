#pragma once
#include <QDialog>
#include <QList>
#include <optional>

#include "engine/solar_chart/conventions.h"
#include "engine/solar_chart/reverse_lookup.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace varnel::ui {
// w_fancha, 反查: four pillars typed on one line (sle_pillars), and every stretch of time from
// 1900 to 2100 whose chart by the solar terms has them (lb_stretches), by the conventions new
// charts are taken by. Enter on the line looks up; Enter or a double click on a stretch, or
// 填入公历, picks it and closes.
class PillarLookupDialog final : public QDialog {
    Q_OBJECT
public:
    PillarLookupDialog(const engine::Conventions& conventions, QWidget* parent = nullptr);

    // The stretch picked; nothing when the dialog was closed without one.
    const std::optional<engine::Stretch>& picked() const { return picked_; }

private:
    void look_up();
    void pick();

    const engine::Conventions conventions_;
    QList<engine::Stretch> found_;
    std::optional<engine::Stretch> picked_;

    QLineEdit* sle_pillars = nullptr;
    QPushButton* cb_find = nullptr;
    QLabel* st_message = nullptr;
    QListWidget* lb_stretches = nullptr;
    QPushButton* cb_fill = nullptr;
    QPushButton* cb_close = nullptr;
};
}  // namespace varnel::ui
