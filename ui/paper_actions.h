#pragma once
#include <functional>

#include "ui/report_printer.h"

class QAction;
class QWidget;

namespace varnel::ui {
class Prompter;

// The print dialog (Ctrl+P) and the print preview (Ctrl+Shift+P) of a window that shows a paper,
// in the window's own menu: the reading's and the chart's windows offer them alike.
struct PaperActions {
    QAction* print_with_dialog = nullptr;
    QAction* preview = nullptr;
};
PaperActions add_paper_actions(QWidget* window, std::function<void()> print_with_dialog,
                               std::function<void()> preview);

// Tells the person what became of a print, or keeps quiet where there is nothing to say.
void tell_print_outcome(Prompter& prompter, QWidget* parent, PrintOutcome outcome);
}  // namespace varnel::ui
