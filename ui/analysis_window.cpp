#include "ui/analysis_window.h"

#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "analysis/destiny.h"
#include "analysis/report.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/paper_actions.h"
#include "ui/paper_texts.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"
#include "ui/save_dialog.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"命运详解"_s;
const QString kCaption = u"命理详解： "_s;
const QString kCopyHint = u"建议将以下内容拷到文件中，看起来更方便"_s;
const QString kClose = u"关  闭"_s;
const QString kAssemble = u"none"_s;
// What a screen reader says for the window and the report area.
const QString kDescription =
    u"八字命理分析报告，可选择、复制、保存和打印；Ctrl+S 保存，Ctrl+P 打印，Esc 关闭"_s;
const QString kReportName = u"命理分析报告"_s;
}  // namespace

AnalysisWindow::AnalysisWindow(AppState& state, Prompter& prompter, ReportPrinter& printer,
                               QWidget* parent)
    : QDialog(parent), state_(state), prompter_(prompter), printer_(printer) {
    set_up_dialog(this, u"xj_1"_s, kTitle, 1056, 484, 2569, 1516);
    setAccessibleDescription(kDescription);

    st_2 = static_label(this, u"st_2"_s, kCopyHint, Face{10}, 1065, 104, 1161, 76);

    // Hidden: it carries the report assembly, and only the opening step presses it.
    cb_3 = push_button(this, u"cb_3"_s, kAssemble, 201, 1208, 247, 108);
    cb_3->hide();
    connect(cb_3, &QPushButton::clicked, this, &AnalysisWindow::assemble_report);

    st_1 = static_label(this, u"st_1"_s, kCaption, Face{16}, 187, 72, 526, 84);

    cb_2 = push_button(this, u"cb_2"_s, kClose, 1371, 1228, 306, 108);
    connect(cb_2, &QPushButton::clicked, this, &QDialog::reject);

    cb_1 = push_button(this, u"cb_1"_s, kPrint, 750, 1224, 306, 108);
    connect(cb_1, &QPushButton::clicked, this, &AnalysisWindow::print_report);

    // Read-only but not disabled: the report is there to be selected and copied.
    mle_1 = new QPlainTextEdit(this);
    mle_1->setObjectName(u"mle_1"_s);
    set_font(mle_1, Face{16});
    paint(mle_1, kPureBlue, kLightBlue);
    mle_1->setReadOnly(true);
    mle_1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mle_1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mle_1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mle_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mle_1->setTabChangesFocus(true);
    place(mle_1, 192, 184, 2117, 984);
    mle_1->setAccessibleName(kReportName);
    st_1->setBuddy(mle_1);

    // Right of 关闭, as far from it as 打印 is on its left, and like its neighbours.
    cb_4 = push_button(this, u"cb_4"_s, kSave, 1992, 1228, 306, 108);
    cb_4->setShortcut(QKeySequence::Save);
    connect(cb_4, &QPushButton::clicked, this, &AnalysisWindow::save_report);

    // The window's own menu, and the report's: its copy and select-all, then the same two.
    paper_actions_ = add_paper_actions(
        this,
        [this] { tell_print_outcome(prompter_, this, printer_.print_with_dialog(reading_, this)); },
        [this] { tell_print_outcome(prompter_, this, printer_.preview(reading_, this)); });
    mle_1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mle_1, &QWidget::customContextMenuRequested, this, &AnalysisWindow::show_report_menu);

    setTabOrder(mle_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_4);
    mle_1->setFocus();

    // The destiny text comes first: the report is assembled from it. The main window opens this
    // window only after a calculation; without one there is nothing to read.
    if (state_.record)
        destiny_ =
            analysis::destiny_sections(state_.record->birth.date.month, state_.record->chart);
    state_.gxj1 = destiny_.join(QString());
    cb_3->click();
}

void AnalysisWindow::assemble_report() {
    reading_ = state_.record ? document::reading_of(*state_.record, destiny_) : document::Reading{};
    mle_1->setPlainText(analysis::screen_text(reading_.report));
}

void AnalysisWindow::print_report() {
    if (!prompter_.confirm(this, kPrinterReady)) return;
    tell_print_outcome(prompter_, this, printer_.print(reading_));
}

void AnalysisWindow::save_report() {
    save_to(ask_save_target(this, reading_), prompter_, this, [this](const SaveTarget& target) {
        return document::write_file(reading_, target.path, target.kind);
    });
}

void AnalysisWindow::show_report_menu(const QPoint& where) {
    std::unique_ptr<QMenu> menu(mle_1->createStandardContextMenu(where));
    menu->addSeparator();
    menu->addActions({paper_actions_.print_with_dialog, paper_actions_.preview});
    menu->exec(mle_1->viewport()->mapToGlobal(where));
}
}  // namespace varnel::ui
