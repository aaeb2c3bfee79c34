#include "ui/solar_term_chart_window.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "document/chart_edges.h"
#include "document/printing.h"
#include "engine/calendar/sex.h"
#include "ui/choice_cells.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/conventions_controls.h"
#include "ui/flow_panel.h"
#include "ui/paper_actions.h"
#include "ui/paper_texts.h"
#include "ui/prompter.h"
#include "ui/reading_panel.h"
#include "ui/report_printer.h"
#include "ui/save_dialog.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"专业排盘"_s;
const QString kClose = u"关  闭"_s;
const QString kSaveCase = u"保存命例"_s;
const QString kSaveTitle = u"保存专业排盘"_s;
const QString kDescription =
    u"按节气排的八字：十神、藏干、纳音、十二长生、神煞、空亡、胎元、命宫、旺相休囚死、刑冲合会、节令、大运流年和五行；先选乾造或坤造排大运，再选一步大运看其流年、选一年看其流月，Ctrl+S 保存，Ctrl+P 打印，Esc 关闭"_s;
const QString kBarsName = u"五行统计"_s;
const QString kSexName = u"乾造或坤造"_s;
const QString kLuckName = u"第%1步大运"_s;
// How the luck start is counted and the terms are tabled: in short beside the 节 and the start,
// in full in its tooltip and to a screen reader.
const QString kRulesInShort = u"起运三天折一年，节气时刻取到分钟"_s;

// Layout units of the grid of pillars.
constexpr int kLeft = 100;
constexpr int kLabelWidth = 300;
constexpr int kColumnLeft = 420;
constexpr int kColumnStep = 470;
constexpr int kColumnWidth = 450;
// The column right of the grid: the sex, the bars, the palaces and the relations.
constexpr int kRightLeft = 2380;
constexpr int kRightWidth = 580;
// The top and height of the caption row and of each row after it.
constexpr int kStemRow = 2;
constexpr int kBranchRow = 3;
constexpr int kHiddenGodsRow = 5;  // up to three gods, one a line
constexpr int kShenShaRow = 8;     // three stars a line
constexpr std::array<std::pair<int, int>, 9> kRows = {{{180, 72},
                                                       {252, 72},
                                                       {324, 112},
                                                       {436, 112},
                                                       {548, 72},
                                                       {620, 148},
                                                       {768, 72},
                                                       {840, 72},
                                                       {912, 108}}};
// The rows below it; each luck pillar's cell is as wide as the cell of each of its years. The
// lines of the 节 and of the start leave room at their right for the rules in short.
constexpr int kLineWidth = 1560;
constexpr int kRulesLeft = 1680;
constexpr int kRulesWidth = 670;
constexpr int kLuckTop = 1160;
constexpr int kLuckStep = 225;
constexpr int kFlowTop = 1346;
constexpr int kFlowBottom = 1740;
// Under the years: the conventions with the line of what a switch changed (left of the column
// at the right), the chart on the other side of an edge, then the buttons, centred in the
// window's width, in the order Tab takes them.
constexpr int kWindowWidth = 3000;
constexpr int kConventionsTop = 1656;
constexpr int kSwitchWidth = kRightLeft - kLeft - 1500 - 40;
constexpr int kAlternativesTop = 1766;
constexpr int kButtonTop = 1814;
constexpr int kWindowHeight = 1930;
constexpr int kButtonWidth = 306;
constexpr int kButtonHeight = 108;
constexpr int kButtonGap = 141;

// "乾造（男）": the paper's name of the chart by the sex, and the sex itself.
QString sex_choice(engine::Sex sex) {
    return document::sex_caption(sex) + u"（"_s + engine::sex_text(sex) + u"）"_s;
}
}  // namespace

// The five elements as bars, drawn by the paper's own painting.
class ElementBars final : public QWidget {
public:
    explicit ElementBars(QWidget* parent) : QWidget(parent) {}
    void show_chart(const engine::SolarTermChart& chart) {
        chart_ = chart;
        QStringList counts;
        for (const engine::Element element : engine::generating_elements())
            counts.append(document::element_caption(chart, element));
        setAccessibleDescription(counts.join(u' '));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        // The inset of 4 on each side leaves a 92 by 92 area in a widget of 100 by 100.
        document::paint_element_bars(painter, QRectF(rect()).adjusted(4, 4, -4, -4), chart_,
                                     font());
    }

private:
    engine::SolarTermChart chart_;
};

SolarTermChartWindow::SolarTermChartWindow(const engine::Birth& birth,
                                           std::optional<engine::Sex>& sex, Prompter& prompter,
                                           JobOpener open_job, QWidget* parent)
    : QDialog(parent),
      sex_(sex),
      prompter_(prompter),
      open_job_(std::move(open_job)),
      birth_(birth) {
    set_up_dialog(this, u"w_paipan"_s, kTitle, 100, 60, kWindowWidth, kWindowHeight);
    setAccessibleDescription(kDescription);
    build_controls();
    show_chart();
}

void SolarTermChartWindow::build_controls() {
    // The moment charted, for the person to check it; below it, what the chart is taken by.
    st_moment = static_label(this, u"st_moment"_s, QString(), Face{10}, kLeft, 15, 2250, 58);
    st_basis = static_label(this, u"st_basis"_s, QString(), Face{10}, kLeft, 75, 2250, 100);
    st_basis->setWordWrap(true);

    rb_male = new QRadioButton(sex_choice(engine::Sex::Male), this);
    rb_male->setObjectName(u"rb_male"_s);
    rb_female = new QRadioButton(sex_choice(engine::Sex::Female), this);
    rb_female->setObjectName(u"rb_female"_s);
    for (QRadioButton* button : {rb_male, rb_female}) {
        set_font(button, Face{12, true});
        button->setAccessibleDescription(kSexName);
    }
    place(rb_male, kRightLeft, 20, 400, 75);
    place(rb_female, kRightLeft, 100, 400, 75);
    auto* group = new QButtonGroup(this);
    group->addButton(rb_male);
    group->addButton(rb_female);
    connect(rb_male, &QRadioButton::clicked, this, [this] { choose(engine::Sex::Male); });
    connect(rb_female, &QRadioButton::clicked, this, [this] { choose(engine::Sex::Female); });

    for (int row = 0; row < int(kRows.size()); ++row) {
        const auto [top, height] = kRows[std::size_t(row)];
        const bool pillar_row = row == kStemRow || row == kBranchRow;
        const bool lines = row == kHiddenGodsRow || row == kShenShaRow;
        const Face face = pillar_row ? Face{20, true} : Face{lines ? 9 : 12};
        for (int column = 0; column < 5; ++column) {
            const int x = column == 0 ? kLeft : kColumnLeft + (column - 1) * kColumnStep;
            const int width = column == 0 ? kLabelWidth : kColumnWidth;
            QString text;
            if (row == 0 && column > 0) text = document::chart_column_labels()[column - 1];
            if (column == 0 && row > 0) text = document::chart_row_labels()[row - 1];
            QLabel* cell = static_label(this, u"st_cell_%1_%2"_s.arg(row).arg(column), text,
                                        column == 0 || row == 0 ? Face{12, true} : face, x, top,
                                        width, height);
            cell->setAlignment(Qt::AlignCenter);
            cell->setFrameStyle(QFrame::Box | QFrame::Plain);
            if (row > 0 && column > 0)
                cell->setAccessibleName(document::chart_column_labels()[column - 1] +
                                        document::chart_row_labels()[row - 1]);
            cells_[std::size_t(row)][std::size_t(column)] = cell;
        }
    }

    bars_ = new ElementBars(this);
    bars_->setObjectName(u"bars"_s);
    bars_->setAccessibleName(kBarsName);
    set_font(bars_, Face{12, true});
    place(bars_, kRightLeft, 190, kRightWidth, 370);
    st_void =
        static_label(this, u"st_void"_s, QString(), Face{12}, kRightLeft, 570, kRightWidth, 68);
    reading_ = new ReadingPanel(this);
    place(reading_, kRightLeft, 640, kRightWidth, kLuckTop + 180 - 640);

    st_jie = static_label(this, u"st_jie"_s, QString(), Face{12}, kLeft, 1022, kLineWidth, 68);
    st_luck = static_label(this, u"st_luck"_s, QString(), Face{12}, kLeft, 1090, kLineWidth, 68);
    st_rules = static_label(this, u"st_rules"_s, kRulesInShort, Face{10}, kRulesLeft, 1022,
                            kRulesWidth, 68);
    st_rules->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int k = 0; k < int(luck_cells_.size()); ++k) {
        QLabel* cell = static_label(this, u"st_luck_%1"_s.arg(k), QString(), Face{11},
                                    kLeft + k * kLuckStep, kLuckTop, kLuckStep - 10, 180);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        cell->setAccessibleName(kLuckName.arg(k + 1));
        luck_cells_[std::size_t(k)] = cell;
    }
    luck_choice_ = new ChoiceCells(QList<QLabel*>(luck_cells_.begin(), luck_cells_.end()), this);
    connect(luck_choice_, &ChoiceCells::chosen, this, &SolarTermChartWindow::choose_luck);
    flow_ = new FlowPanel(this, {kLeft, kFlowTop, kRightLeft, kFlowBottom});
    connect(flow_, &FlowPanel::year_chosen, this, &SolarTermChartWindow::choose_year);

    conventions_controls_ =
        new ConventionsControls(this, kLeft, kConventionsTop, true, kSwitchWidth);
    connect(conventions_controls_, &ConventionsControls::picked, this,
            &SolarTermChartWindow::switch_conventions);
    st_alternatives = static_label(this, u"st_alternatives"_s, QString(), Face{9}, kLeft,
                                   kAlternativesTop, 2800, kButtonTop - kAlternativesTop - 2);
    st_alternatives->setWordWrap(true);
    st_alternatives->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paint(st_alternatives, kMaroon, palette().color(QPalette::Window));

    cb_print = push_button(this, u"cb_print"_s, kPrint, 0, kButtonTop, kButtonWidth, kButtonHeight);
    connect(cb_print, &QPushButton::clicked, this, &SolarTermChartWindow::print_chart);
    cb_save = push_button(this, u"cb_save"_s, kSave, 0, kButtonTop, kButtonWidth, kButtonHeight);
    cb_save->setShortcut(QKeySequence::Save);
    connect(cb_save, &QPushButton::clicked, this, &SolarTermChartWindow::save_chart);
    cb_close = push_button(this, u"cb_close"_s, kClose, 0, kButtonTop, kButtonWidth, kButtonHeight);
    connect(cb_close, &QPushButton::clicked, this, &QDialog::reject);
    place_buttons();

    // As in the analysis window: the print dialog and the preview, in the window's own menu.
    const PaperJob job = paper_job();
    add_paper_actions(
        this,
        [this, job] {
            tell_print_outcome(prompter_, this, print_paper_with_dialog(open_job_, job, this));
        },
        [this, job] { tell_print_outcome(prompter_, this, preview_paper(open_job_, job, this)); });

    set_keyboard_order();
}

// The one list of the buttons from left to right, used for both their places and their Tab order.
// The case button leads it once offer_case_saving() has made it.
QList<QPushButton*> SolarTermChartWindow::buttons() const {
    QList<QPushButton*> row;
    if (cb_save_case) row.append(cb_save_case);
    row.append({cb_print, cb_save, cb_close});
    return row;
}

void SolarTermChartWindow::place_buttons() {
    const auto count = int(buttons().size());
    // Centres the row whatever its length. Three buttons take 918 and their two gaps 282, so x
    // starts at (3000 - 1200) / 2 = 900. With four it is 1353 / 2, rounded down to 676.
    int x = (kWindowWidth - count * kButtonWidth - (count - 1) * kButtonGap) / 2;
    for (QPushButton* button : buttons()) {
        place(button, x, kButtonTop, kButtonWidth, kButtonHeight);
        x += kButtonWidth + kButtonGap;
    }
}

void SolarTermChartWindow::set_keyboard_order() {
    // The sex, the luck pillars, the relations of the chart, the years of the luck pillar chosen
    // and the relations of the year chosen, the conventions, then the buttons left to right.
    QList<QWidget*> order{rb_male, rb_female};
    for (QLabel* cell : luck_cells_) order.append(cell);
    order.append(reading_->relations());
    order.append(flow_->keyboard_order());
    order.append({conventions_controls_->first(), conventions_controls_->last()});
    for (QPushButton* button : buttons()) order.append(button);
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Adds a fourth button at the left that runs the caller's function. The others have to move over
// and the Tab chain has to take it in, so both are worked out again.
void SolarTermChartWindow::offer_case_saving(std::function<void()> save) {
    cb_save_case =
        push_button(this, u"cb_save_case"_s, kSaveCase, 0, kButtonTop, kButtonWidth, kButtonHeight);
    connect(cb_save_case, &QPushButton::clicked, this, std::move(save));
    place_buttons();
    set_keyboard_order();
}

void SolarTermChartWindow::use_conventions(const engine::Conventions& conventions) {
    conventions_ = conventions;
    conventions_controls_->tell(QString());
    show_chart();
}

void SolarTermChartWindow::switch_conventions(const engine::Conventions& conventions) {
    const engine::Charts before = engine::charts_of({birth_, sex_, conventions_});
    const engine::Conventions was = conventions_;
    conventions_ = conventions;
    show_chart();
    conventions_controls_->tell(document::switch_line(
        before, engine::charts_of({birth_, sex_, conventions_}), was, conventions_));
    emit conventions_switched(conventions_);
}

void SolarTermChartWindow::choose(engine::Sex sex) {
    sex_ = sex;
    show_chart();
}

void SolarTermChartWindow::choose_luck(int luck) {
    paper_.luck = luck;
    show_flow();
}

void SolarTermChartWindow::choose_year(int year) {
    document::choose_year(paper_, year);
    show_flow();
}

void SolarTermChartWindow::show_flow() {
    luck_choice_->mark(paper_.chart.luck ? paper_.luck : std::nullopt);
    flow_->show_chart(paper_);
}

void SolarTermChartWindow::show_chart() {
    const engine::BirthEntry entry{birth_, sex_, conventions_};
    const engine::Charts charts = engine::charts_of(entry);
    // A year chosen stays chosen for the other sex, whose luck pillars differ.
    const auto year = paper_.reading.year ? std::optional(paper_.reading.year->year) : std::nullopt;
    paper_ = document::chart_paper(entry, charts, year);
    conventions_controls_->show(conventions_);
    // The short line is named by the whole text, so a screen reader reads the rules themselves.
    st_rules->setToolTip(rules_text());
    st_rules->setAccessibleName(rules_text());
    st_alternatives->setText(document::alternative_lines(charts.alternatives).join(u"　"_s));
    st_alternatives->setAccessibleDescription(st_alternatives->text());
    const engine::SolarTermChart& chart = paper_.chart;
    rb_male->setChecked(sex_ == engine::Sex::Male);
    rb_female->setChecked(sex_ == engine::Sex::Female);
    if (!sex_) rb_male->setFocus();

    st_moment->setText(document::moment_line(paper_));
    st_basis->setText(charts.ok() ? document::basis_line(paper_) : charts.error);
    for (int row = 1; row < int(kRows.size()); ++row)
        for (int place = 0; place < engine::kPlaces; ++place)
            show_cell(cells_[std::size_t(row)][std::size_t(place + 1)],
                      document::chart_cell(paper_, row - 1, place));
    st_void->setText(document::void_line(chart));
    st_jie->setText(document::jie_line(chart));
    st_luck->setText(document::luck_line(paper_));
    for (std::size_t k = 0; k < luck_cells_.size(); ++k)
        show_cell(luck_cells_[k],
                  chart.luck ? document::luck_cell(chart.luck->pillars[k]) : QString());
    bars_->show_chart(chart);
    reading_->show_chart(paper_);
    luck_choice_->refresh();
    show_flow();
}

QString SolarTermChartWindow::rules_text() const {
    return engine::luck_start_rule(conventions_.qiyun) + u'\n' + engine::terms_rounding_rule();
}

void SolarTermChartWindow::show_cell(QLabel* cell, const QString& text) {
    cell->setText(text);
    // A cell's name says where it stands (年柱天干, 第1步大运) and hides its text from a screen
    // reader, which reads the text as the description instead.
    cell->setAccessibleDescription(text);
}

// Answering no to the printer question ends here, before any print job is opened.
void SolarTermChartWindow::print_chart() {
    if (!prompter_.confirm(this, kPrinterReady)) return;
    tell_print_outcome(prompter_, this, print_paper(open_job_, paper_job()));
}

// The job captures the window, not a copy of the paper, so the window must still exist whenever
// the job runs.
PaperJob SolarTermChartWindow::paper_job() const {
    return [this](QPrinter& printer) { return document::print_chart_paper(printer, paper_); };
}

void SolarTermChartWindow::save_chart() {
    const auto target = ask_save_target(this, kSaveTitle, [this](document::FileKind kind) {
        return document::proposed_chart_file_name(paper_, kind);
    });
    // The lambda returns the problem as text, or an empty string on success, which is how
    // save_to() tells the two apart. A cancelled dialog never reaches it.
    save_to(target, prompter_, this, [this](const SaveTarget& chosen) {
        return document::write_chart_file(paper_, chosen.path, chosen.kind);
    });
}
}  // namespace varnel::ui
