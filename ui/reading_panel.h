#pragma once
#include <QWidget>
#include <array>

#include "document/chart_paper.h"

class QLabel;
class QListWidget;

namespace varnel::ui {
// A list of relations, one an item, that scrolls where they are more than it shows; it takes the
// focus, so the keyboard scrolls it too.
QListWidget* relation_list(QWidget* parent, const QString& name, const QString& accessible_name,
                           int x, int y, int width, int height);
// "无" where there is none; nothing for a chart refused.
void show_relations(QListWidget* list, const QList<engine::Relation>& relations, bool shown);

// Beside the pillars of 专业排盘: 胎元 胎息 命宫 身宫 with their NaYin, the seasons of the five
// elements in the month of birth, and the relations among the four pillars.
class ReadingPanel final : public QWidget {
public:
    explicit ReadingPanel(QWidget* parent);
    void show_chart(const document::ChartPaper& paper);
    QListWidget* relations() const { return lw_relations; }

private:
    std::array<QLabel*, 4> palaces_{};
    QLabel* st_seasons = nullptr;
    QLabel* st_relations_caption = nullptr;
    QListWidget* lw_relations = nullptr;
};
}  // namespace varnel::ui
