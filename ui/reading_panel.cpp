/*
 * Shows what is read from a chart as a column of labels over a scrolling list of relations. The
 * constructor lays out empty widgets with fixed accessible names; show_chart can then be called
 * again for each new paper and replaces every text, or blanks them when the chart is not ok.
 * relation_list and show_relations stand outside the class, so other windows can build and fill
 * the same kind of list.
 */
#include "ui/reading_panel.h"

#include <QLabel>
#include <QListWidget>

#include "document/reading_texts.h"
#include "ui/controls.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
// As wide as the column of the window it stands in.
constexpr int kWidth = 580;
const QString kPalacesName = u"胎元胎息命宫身宫"_s;
const QString kRelationsName = u"命局刑冲合会"_s;

// Its labels are named for what they show, and a screen reader hears the text as the
// description, as in the grid of the pillars.
void show_text(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleDescription(text);
}
}  // namespace

// The list belongs to `parent`, which deletes it; the caller only borrows the pointer.
QListWidget* relation_list(QWidget* parent, const QString& name, const QString& accessible_name,
                           int x, int y, int width, int height) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessible_name);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setFrameShape(QFrame::NoFrame);
    // Long relations wrap instead of running off the side, where no scroll bar would reach them.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setWordWrap(true);
    set_font(list, Face{10});
    place(list, x, y, width, height);
    return list;
}

// Clears first, so a call with `shown` false leaves the list blank. An empty `relations` gets one
// item from relations_text and the loop adds none; two relations give two items.
void show_relations(QListWidget* list, const QList<engine::Relation>& relations, bool shown) {
    list->clear();
    if (!shown) return;
    if (relations.isEmpty()) list->addItem(document::relations_text(relations));
    for (const engine::Relation& relation : relations)
        list->addItem(document::relation_text(relation));
}

ReadingPanel::ReadingPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(u"reading"_s);
    // Each is named for the palace it shows before there is a chart to show.
    const QList<document::PalaceText> palaces = document::palaces(engine::ChartReading{});
    // Rows are 60 apart and 58 high: the last starts at 180 and ends at 238, just above the
    // seasons at 245.
    for (int k = 0; k < 4; ++k) {
        QLabel* label = static_label(this, u"st_palace_%1"_s.arg(k), QString(), Face{11}, 0, k * 60,
                                     kWidth, 58);
        label->setAccessibleName(palaces[k].label);
        palaces_[std::size_t(k)] = label;
    }
    st_seasons = static_label(this, u"st_seasons"_s, QString(), Face{10}, 0, 245, kWidth, 110);
    st_seasons->setAccessibleName(document::kSeasonsLabel);
    st_relations_caption = static_label(this, u"st_relations"_s, document::kRelationsLabel,
                                        Face{10}, 0, 360, kWidth, 55);
    lw_relations = relation_list(this, u"lw_relations"_s, kRelationsName, 0, 420, kWidth, 270);
    setAccessibleName(kPalacesName);
}

void ReadingPanel::show_chart(const document::ChartPaper& paper) {
    // The palaces are worked out even for a chart that is not ok, but their text is used only when
    // it is.
    const bool ok = paper.chart.ok();
    const QList<document::PalaceText> palaces = document::palaces(paper.reading);
    for (std::size_t k = 0; k < palaces_.size(); ++k)
        show_text(palaces_[k], ok ? document::palace_line(palaces[qsizetype(k)]) : QString());
    // Caption and text share one label, parted by a line break, so both vanish together when the
    // chart is not ok.
    show_text(
        st_seasons,
        ok ? document::kSeasonsLabel + u"\n"_s + document::seasons_text(paper.reading) : QString());
    show_relations(lw_relations, paper.reading.relations, ok);
}
}  // namespace varnel::ui
