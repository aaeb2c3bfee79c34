#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>

#include "ui/prompter.h"
#include "ui/report_printer.h"

class QComboBox;
class QWidget;

namespace ui_test {
// Keeps every message the windows show instead of showing it; confirm answers `answer`.
class RecordingPrompter final : public varnel::ui::Prompter {
public:
    void inform(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;

    QStringList informed;
    QStringList confirmed;
    bool answer = true;
};

// Keeps each job's text instead of printing it.
class RecordingPrinter final : public varnel::ui::ReportPrinter {
public:
    void print(const QString& text) override { jobs << text; }
    QStringList jobs;
};

// What the next real message box showed, filled in when it is answered.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    QList<QMessageBox::StandardButton> buttons;
    bool shown = false;
};

// How the person answers the box.
enum class Answer { Ok, Cancel, Enter, Escape, CloseBox };

// Arms a one-shot answer for the next modal message box, as a person would give it.
std::shared_ptr<SeenBox> answer_next_box(Answer answer);

// Shows the window, makes it the active one (focus events need that) and lets it settle.
bool show_active(QWidget* window);
// Lets queued work run: a check that follows a focus change, a repaint.
void settle();

// Opens the list with the mouse and clicks the item with this text; false if that failed.
bool pick(QComboBox* list, const QString& item);

// The controls of the window whose text does not fit, or is covered by a sibling drawn over
// it, each with the reason; empty when every text shows in full.
QStringList texts_that_do_not_fit(QWidget* window);
}  // namespace ui_test

Q_DECLARE_METATYPE(ui_test::Answer)
