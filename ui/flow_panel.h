#pragma once
#include <QObject>
#include <array>
#include <optional>

#include "document/chart_paper.h"

class QLabel;
class QListWidget;
class QWidget;

namespace varnel::ui {
class ChoiceCells;

// Below the luck pillars of 专业排盘: the ten years of the luck pillar chosen (year, pillar, age
// and 小运), to choose one of; the twelve months of the year chosen with their ten gods; and
// that year's line and its relations to the chart. Its parts stand on the window itself: the
// rows of cells from (left, top), the year's line and relations in the window's right column
// from (right, top) down to `bottom`, beside the buttons.
class FlowPanel final : public QObject {
    Q_OBJECT
public:
    struct Area {
        int left, top, right, bottom;
    };
    FlowPanel(QWidget* window, Area area);
    void show_chart(const document::ChartPaper& paper);
    // The parts that take the focus, in the order Tab goes along them.
    QList<QWidget*> keyboard_order() const;
    QListWidget* relations() const { return lw_year_relations; }

signals:
    void year_chosen(int year);

private:
    std::array<QLabel*, 10> years_{};
    std::array<QLabel*, 12> months_{};
    ChoiceCells* year_choice_ = nullptr;
    QLabel* st_year = nullptr;
    QLabel* st_year_relations = nullptr;  // the caption
    QListWidget* lw_year_relations = nullptr;
    std::array<int, 10> shown_years_{};  // the Gregorian year of each cell
};
}  // namespace varnel::ui
