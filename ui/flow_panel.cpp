/*
 * Lays out a row of ten year cells, a row of twelve month cells and a column with a year's line
 * and relations, and fills them from a ChartPaper. The constructor makes the parts once, empty;
 * show_chart() then rewrites all of them at each call, so nothing of an earlier chart stays in
 * view. A click or key on a year cell goes through ChoiceCells to year_chosen, which carries the
 * year kept in shown_years_; the panel itself doesn't change its texts until show_chart() is
 * called again.
 */
#include "ui/flow_panel.h"

#include <QLabel>
#include <QListWidget>

#include "document/reading_texts.h"
#include "engine/calendar/sexagenary.h"
#include "ui/choice_cells.h"
#include "ui/controls.h"
#include "ui/reading_panel.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
// Three lines of the small face; a year's cell, which takes the focus, also the heavier frame
// that shows it.
constexpr int kMonthHeight = 135;
constexpr int kYearHeight = 155;
const QString kYearName = u"所选大运第%1年"_s;
const QString kMonthName = u"%1月"_s;
const QString kYearLineName = u"流年"_s;
const QString kChooseLuck = u"选定一步大运，列出其十年流年；再选一年，列出其流月。"_s;
const QString kChooseYear = u"选定一年流年，列出其十二个流月和与命局的刑冲合会。"_s;
// The months of a year run from 寅, as a screen reader names their cells.
constexpr int kFirstMonthBranch = engine::index(engine::Branch::Yin);

QLabel* cell(QWidget* parent, const QString& name, const QString& accessible, int x, int y,
             int width, int height) {
    QLabel* label = static_label(parent, name, QString(), Face{9}, x, y, width, height);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAccessibleName(accessible);
    return label;
}

// The accessible name says which cell it is and stays; the text, which changes, is repeated as the
// description.
void show_text(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleDescription(text);
}
}  // namespace

FlowPanel::FlowPanel(QWidget* window, Area area) : QObject(window) {
    const int top = area.top;
    // Steps of 225 with cells 215 wide leave a gap of 10, and the row ends at left + 9 * 225 + 215
    // = left + 2240. The months, in steps of 187, end at left + 11 * 187 + 180 = left + 2237, so
    // the two rows look equally long.
    for (int k = 0; k < 10; ++k)
        years_[std::size_t(k)] = cell(window, u"st_year_%1"_s.arg(k), kYearName.arg(k + 1),
                                      area.left + k * 225, top, 215, kYearHeight);
    for (int k = 0; k < 12; ++k)
        months_[std::size_t(k)] =
            cell(window, u"st_month_%1"_s.arg(k),
                 kMonthName.arg(text(engine::branch_at(kFirstMonthBranch + k))),
                 area.left + k * 187, top + kYearHeight + 10, 180, kMonthHeight);
    year_choice_ = new ChoiceCells(QList<QLabel*>(years_.begin(), years_.end()), this);
    connect(year_choice_, &ChoiceCells::chosen, this,
            [this](int k) { emit year_chosen(shown_years_[std::size_t(k)]); });
    const int width = 580;
    st_year = static_label(window, u"st_year"_s, QString(), Face{11}, area.right, top, width, 120);
    st_year->setWordWrap(true);
    st_year->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    st_year->setAccessibleName(kYearLineName);
    st_year_relations = static_label(window, u"st_year_relations"_s, QString(), Face{10},
                                     area.right, top + 125, width, 50);
    // The list takes what height is left: with top at 1000 and bottom at 1600 it starts at 1180
    // and is 420 high.
    lw_year_relations = relation_list(window, u"lw_year_relations"_s, document::kYearRelationsLabel,
                                      area.right, top + 180, width, area.bottom - top - 180);
}

// All ten cells are listed though the row is one stop of Tab, because that stop moves with the
// chosen cell.
QList<QWidget*> FlowPanel::keyboard_order() const {
    QList<QWidget*> order;
    for (QLabel* year : years_) order.append(year);
    order.append(lw_year_relations);
    return order;
}

void FlowPanel::show_chart(const document::ChartPaper& paper) {
    const engine::SolarTermChart& chart = paper.chart;
    // This guards the dereference of paper.luck and the lookup in luck_years below, which are
    // reached only when it is true.
    const bool luck_chosen = chart.ok() && chart.luck && paper.luck;
    std::optional<int> marked;
    for (std::size_t k = 0; k < years_.size(); ++k) {
        if (!luck_chosen) {
            show_text(years_[k], QString());
            continue;
        }
        const engine::FlowYear& year = paper.reading.luck_years[std::size_t(*paper.luck)][k];
        shown_years_[k] = year.year;
        show_text(years_[k], document::flow_year_cell(year));
        // Matched by year, not by position: if the years listed run from 2000 to 2009 and the
        // reading's year is 1994, no cell is marked.
        if (paper.reading.year && paper.reading.year->year == year.year) marked = int(k);
    }
    year_choice_->mark(marked);

    const auto& year = paper.reading.year;
    // Months the reading doesn't have leave their cells blank, as does having no year at all.
    for (std::size_t k = 0; k < months_.size(); ++k)
        show_text(months_[k], year && qsizetype(k) < year->months.size()
                                  ? document::flow_month_cell(year->months[qsizetype(k)])
                                  : QString());
    if (!chart.ok()) {
        show_text(st_year, QString());
        show_text(st_year_relations, QString());
        show_relations(lw_year_relations, {}, false);
    } else if (!year) {
        // With no year to read, the line asks for the next choice: a luck pillar first, then a
        // year. A chart without luck offers neither, so the line stays empty.
        show_text(st_year, chart.luck ? (luck_chosen ? kChooseYear : kChooseLuck) : QString());
        show_text(st_year_relations, QString());
        show_relations(lw_year_relations, {}, false);
    } else {
        show_text(st_year, document::year_line(*year, chart));
        show_text(st_year_relations, document::kYearRelationsLabel);
        show_relations(lw_year_relations, year->relations, true);
    }
}
}  // namespace varnel::ui
