/*
 * Builds the whole dialog in its constructor: the frame, the view filled from the built-in
 * document, two controls kept hidden, and the focus. Closing is left to QDialog.
 */
#include "ui/instructions_window.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>

#include "ui/controls.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"说明"_s;
const QString kCloseText = u"关  闭"_s;
const QString kDocument = u":/instructions.html"_s;
const QString kDescription = u"软件说明；Esc 关闭"_s;
const QString kDocumentName = u"说明文档"_s;

QString instructions_html() {
    QFile file(kDocument);
    // A document that cannot be opened gives an empty string, and the window then opens with a
    // blank view.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}
}  // namespace

InstructionsWindow::InstructionsWindow(QWidget* parent) : QDialog(parent) {
    set_up_dialog(this, u"w_shuoming"_s, kTitle, 613, 400, 2510, 1584);
    setAccessibleDescription(kDescription);

    ole_1 = new QTextBrowser(this);
    ole_1->setObjectName(u"ole_1"_s);
    place(ole_1, 50, 52, 2281, 1328);
    ole_1->setAccessibleName(kDocumentName);
    // A click on a link leaves the document in place instead of loading the link's target into the
    // view.
    ole_1->setOpenLinks(false);
    ole_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ole_1->setHtml(instructions_html());

    // Part of the window's make-up, never shown: it has no place of its own in the window.
    cb_1 = push_button(this, u"cb_1"_s, kCloseText, 0, 0, 0, 0);
    // Hidden explicitly, or it would appear when the window is shown.
    cb_1->hide();
    mle_1 = new QPlainTextEdit(this);
    mle_1->setObjectName(u"mle_1"_s);
    mle_1->setReadOnly(true);
    mle_1->hide();

    ole_1->setFocus();
}
}  // namespace varnel::ui
