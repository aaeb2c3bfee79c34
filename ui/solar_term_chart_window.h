#pragma once
#include <QDialog>
#include <QList>
#include <QPrinter>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "document/chart_paper.h"
#include "engine/calendar/sex.h"
#include "engine/charts.h"
#include "ui/report_printer.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace varnel::ui {
class Prompter;
class ElementBars;
class ChoiceCells;
class FlowPanel;
class ReadingPanel;
class ConventionsControls;

// w_paipan, 专业排盘: the chart of the last calculation by the solar terms, with its ten gods,
// hidden stems, NaYin, stages, stars, void branches, palaces, seasons and relations, the 节
// either side, the luck pillars and the five elements, to print and save as one page. A luck
// pillar chosen shows its ten years, a year chosen its months and its relations to the chart. The
// sex is asked in the window (乾造 or 坤造) and kept in `sex`, which the main window holds for as
// long as its chart stays the same.
class SolarTermChartWindow final : public QDialog {
    Q_OBJECT
public:
    // A birth picked from the lunar lists is charted at the middle of its period, one entered
    // as a Gregorian clock time at its minute.
    SolarTermChartWindow(const engine::Birth& birth, std::optional<engine::Sex>& sex,
                         Prompter& prompter, JobOpener open_job, QWidget* parent = nullptr);

    // What the window shows, prints and saves.
    const document::ChartPaper& paper() const { return paper_; }

    // A 保存命例 button left of 打印 that calls `save`: the main window keeps the case library
    // and the birth as it was entered, which this window does not know.
    void offer_case_saving(std::function<void()> save);

    // The conventions the chart is taken by: the defaults until told, and whatever the user
    // switches to in the window after, which conventions_switched tells.
    void use_conventions(const engine::Conventions& conventions);
    const engine::Conventions& conventions() const { return conventions_; }

signals:
    void conventions_switched(const engine::Conventions& conventions);

private:
    void build_controls();
    // The buttons left to right: 保存命例 first where there is one.
    QList<QPushButton*> buttons() const;
    // Places them in one row, centred.
    void place_buttons();
    void set_keyboard_order();
    void choose(engine::Sex sex);
    void switch_conventions(const engine::Conventions& conventions);
    void show_chart();
    void choose_luck(int luck);
    void choose_year(int year);
    // The choice of luck pillar and year as the paper holds it.
    void show_flow();
    void show_cell(QLabel* cell, const QString& text);
    // How the luck start is counted by the conventions in force, and how the terms are tabled.
    QString rules_text() const;
    void print_chart();
    // The page as it is shown at the time of printing.
    PaperJob paper_job() const;
    void save_chart();

    std::optional<engine::Sex>& sex_;
    Prompter& prompter_;
    JobOpener open_job_;
    const engine::Birth birth_;
    document::ChartPaper paper_;
    engine::Conventions conventions_;

    QLabel* st_moment = nullptr;
    QLabel* st_basis = nullptr;
    QRadioButton* rb_male = nullptr;
    QRadioButton* rb_female = nullptr;
    // Row 0 the captions of the places, column 0 the captions of the rows.
    std::array<std::array<QLabel*, 5>, 9> cells_{};
    QLabel* st_void = nullptr;
    QLabel* st_jie = nullptr;
    QLabel* st_luck = nullptr;
    QLabel* st_rules = nullptr;
    std::array<QLabel*, 10> luck_cells_{};
    ElementBars* bars_ = nullptr;
    ReadingPanel* reading_ = nullptr;
    ChoiceCells* luck_choice_ = nullptr;
    FlowPanel* flow_ = nullptr;
    ConventionsControls* conventions_controls_ = nullptr;
    QLabel* st_alternatives = nullptr;
    QPushButton* cb_save_case = nullptr;
    QPushButton* cb_print = nullptr;
    QPushButton* cb_save = nullptr;
    QPushButton* cb_close = nullptr;
};
}  // namespace varnel::ui
