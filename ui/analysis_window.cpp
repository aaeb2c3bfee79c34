#include "ui/analysis_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "analysis/destiny.h"
#include "analysis/report.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"命运详解"_s;
const QString kCaption = u"命理详解： "_s;
const QString kCopyHint = u"建议将以下内容拷到文件中，看起来更方便"_s;
const QString kPrint = u"打 印"_s;
const QString kClose = u"关  闭"_s;
const QString kAssemble = u"none"_s;
const QString kPrinterReady = u"请准备好打印机，按‘确定’开始打印！"_s;
// What a screen reader says for the window and the report area.
const QString kDescription = u"八字命理分析报告，可选择、复制和打印；Esc 关闭"_s;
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

    setTabOrder(mle_1, cb_1);
    setTabOrder(cb_1, cb_2);
    mle_1->setFocus();

    // The destiny text comes first: the report is assembled from it.
    state_.gxj1 = analysis::destiny_text(state_.record.gy1, state_.record.gs1, state_.record.gst1);
    cb_3->click();
}

void AnalysisWindow::assemble_report() {
    mle_1->setPlainText(analysis::report_text(state_.record.gst1, state_.gxj1));
}

void AnalysisWindow::print_report() {
    if (!prompter_.confirm(this, kPrinterReady)) return;
    printer_.print(mle_1->toPlainText());
}
}  // namespace varnel::ui
