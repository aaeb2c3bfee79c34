/*
 * Gives a window its print dialog and preview actions, and turns a print's outcome into a message.
 * Triggering an action only runs the caller's callback; the outcome is reported by a separate
 * call.
 */
#include "ui/paper_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "ui/paper_texts.h"
#include "ui/prompter.h"

namespace varnel::ui {
PaperActions add_paper_actions(QWidget* window, std::function<void()> print_with_dialog,
                               std::function<void()> preview) {
    PaperActions actions;
    // The window owns both actions, so the returned pointers last no longer than it does.
    actions.print_with_dialog = new QAction(kPrintWithDialog, window);
    actions.print_with_dialog->setShortcut(QKeySequence::Print);
    QObject::connect(actions.print_with_dialog, &QAction::triggered, window,
                     std::move(print_with_dialog));
    actions.preview = new QAction(kPreview, window);
    actions.preview->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QObject::connect(actions.preview, &QAction::triggered, window, std::move(preview));
    window->addActions({actions.print_with_dialog, actions.preview});
    // The right-click menu is built from the window's own actions, hence addActions.
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    return actions;
}

void tell_print_outcome(Prompter& prompter, QWidget* parent, PrintOutcome outcome) {
    // HandedOver and Declined give empty text, so no box opens.
    if (const QString message = print_message(outcome); !message.isEmpty())
        prompter.inform(parent, message);
}
}  // namespace varnel::ui
