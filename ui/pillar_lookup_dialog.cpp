/*
 * Turns a typed line of four pillars into a list of stretches of time and keeps the one chosen.
 * look_up parses the line, searches under conventions_ and puts the results into found_ and
 * lb_stretches in the same order; pick then uses the current row as an index into found_, so the
 * two must change together. The caller reads picked() once the dialog is accepted.
 */
#include "ui/pillar_lookup_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "document/chart_edges.h"
#include "ui/controls.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"反查"_s;
const QString kCaption = u"四柱（年、月、日、时，以空格分隔）："_s;
const QString kExample = u"如 甲辰 丙寅 戊戌 庚申"_s;
const QString kNotFourPillars =
    u"请按年、月、日、时输入四柱，以空格分隔，如“甲辰 丙寅 戊戌 庚申”。"_s;
const QString kFind = u"查  找"_s;
const QString kFill = u"填入公历"_s;
const QString kClose = u"关  闭"_s;
const QString kFound = u"共%1段（北京时间，起含止不含），选一段填入公历输入："_s;
const QString kListName = u"八字相同的时间"_s;
const QString kDescription =
    u"由四柱反查出生时间：输入四柱按 Enter 查找，在列表中选一段按 Enter 填入公历输入，Esc 关闭"_s;
}  // namespace

PillarLookupDialog::PillarLookupDialog(const engine::Conventions& conventions, QWidget* parent)
    : QDialog(parent), conventions_(conventions) {
    set_up_dialog(this, u"w_fancha"_s, kTitle, 600, 300, 2000, 1500);
    setAccessibleDescription(kDescription);
    static_label(this, u"st_caption"_s, kCaption, Face{12, true}, 80, 40, 1840, 90);
    sle_pillars = new QLineEdit(this);
    sle_pillars->setObjectName(u"sle_pillars"_s);
    sle_pillars->setPlaceholderText(kExample);
    // The caption label is not tied to the field as its buddy, so the field carries the same words
    // itself for a screen reader.
    sle_pillars->setAccessibleName(kCaption);
    set_font(sle_pillars, Face{14});
    place(sle_pillars, 80, 150, 1360, 110);
    cb_find = push_button(this, u"cb_find"_s, kFind, 1500, 150, 420, 110);
    // The result depends on the conventions, so they are shown; conventions_ is const, so this
    // line stays true while the dialog is open.
    static_label(this, u"st_conventions"_s, document::conventions_line(conventions_), Face{10}, 80,
                 290, 1840, 70);
    st_message = static_label(this, u"st_message"_s, QString(), Face{12}, 80, 370, 1840, 90);
    st_message->setWordWrap(true);
    lb_stretches = new QListWidget(this);
    lb_stretches->setObjectName(u"lb_stretches"_s);
    lb_stretches->setAccessibleName(kListName);
    set_font(lb_stretches, Face{12});
    place(lb_stretches, 80, 470, 1840, 800);
    cb_fill = push_button(this, u"cb_fill"_s, kFill, 520, 1320, 420, 110);
    cb_fill->setEnabled(false);
    cb_close = push_button(this, u"cb_close"_s, kClose, 1060, 1320, 420, 110);

    connect(sle_pillars, &QLineEdit::returnPressed, this, &PillarLookupDialog::look_up);
    connect(cb_find, &QPushButton::clicked, this, &PillarLookupDialog::look_up);
    connect(lb_stretches, &QListWidget::itemActivated, this, &PillarLookupDialog::pick);
    // The row is -1 when no item is current, so emptying the list also disables cb_fill.
    connect(lb_stretches, &QListWidget::currentRowChanged, this,
            [this](int row) { cb_fill->setEnabled(row >= 0); });
    connect(cb_fill, &QPushButton::clicked, this, &PillarLookupDialog::pick);
    connect(cb_close, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(sle_pillars, cb_find);
    setTabOrder(cb_find, lb_stretches);
    setTabOrder(lb_stretches, cb_fill);
    setTabOrder(cb_fill, cb_close);
    sle_pillars->setFocus();
}

void PillarLookupDialog::look_up() {
    // Both go before the line is parsed: each early return below then leaves no rows of an earlier
    // search to pick from.
    lb_stretches->clear();
    found_.clear();
    const auto pillars = engine::four_pillars_of_text(sle_pillars->text());
    if (!pillars) {
        st_message->setText(kNotFourPillars);
        return;
    }
    const engine::PillarSearch search = engine::find_pillars(*pillars, conventions_);
    // A refused search brings its own reason, unlike one that ran and found nothing.
    if (search.refused()) {
        st_message->setText(search.refusal);
        return;
    }
    if (search.stretches.isEmpty()) {
        st_message->setText(engine::no_such_chart_message());
        return;
    }
    found_ = search.stretches;
    st_message->setText(kFound.arg(found_.size()));
    for (const engine::Stretch& stretch : found_)
        lb_stretches->addItem(engine::stretch_text(stretch));
    // Making the first row current enables cb_fill through currentRowChanged, and with the focus
    // on the list the next Enter picks.
    lb_stretches->setCurrentRow(0);
    lb_stretches->setFocus();
}

void PillarLookupDialog::pick() {
    const int row = lb_stretches->currentRow();
    // With three stretches only rows 0 to 2 pass; -1 means no current row.
    if (row < 0 || row >= found_.size()) return;
    // Set before accept(), so an accepted dialog has a stretch to hand back.
    picked_ = found_[row];
    accept();
}
}  // namespace varnel::ui
