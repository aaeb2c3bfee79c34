#pragma once
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

#include "tests/support/password_folder.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"

class QComboBox;
class QWidget;

// What every window test shares: stand-ins for the message boxes and the printer, answers for
// the real boxes, and the hands of a person at the keyboard and the mouse.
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

// Keeps each request instead of printing it, and answers `outcome`.
class RecordingPrinter final : public varnel::ui::ReportPrinter {
public:
    enum class Way { Default, Dialog, Preview };
    struct Job {
        Way way;
        varnel::document::Reading reading;
    };
    varnel::ui::PrintOutcome print(const varnel::document::Reading& reading) override {
        return keep(Way::Default, reading);
    }
    varnel::ui::PrintOutcome print_with_dialog(const varnel::document::Reading& reading,
                                               QWidget*) override {
        return keep(Way::Dialog, reading);
    }
    varnel::ui::PrintOutcome preview(const varnel::document::Reading& reading, QWidget*) override {
        return keep(Way::Preview, reading);
    }

    QList<Job> jobs;
    varnel::ui::PrintOutcome outcome = varnel::ui::PrintOutcome::HandedOver;

private:
    varnel::ui::PrintOutcome keep(Way way, const varnel::document::Reading& reading) {
        jobs << Job{way, reading};
        return outcome;
    }
};

// What a real message box showed, filled in when it is answered.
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

// Answers every real message box that comes up while it lives with its first button, and
// keeps what each showed: a box that comes twice for one attempt shows up here as two.
class BoxAnswerer {
public:
    BoxAnswerer();
    QList<SeenBox> seen;

private:
    QTimer timer_;
};

// Shows the window, makes it the active one (focus events need that) and lets it settle.
bool show_active(QWidget* window);
// Lets queued work run: a check that follows a focus change, a repaint.
void settle();

// Opens the list with the mouse and clicks the item with this text; false if that failed.
bool pick(QComboBox* list, const QString& item);
// In the main window: picks year, month, day and period in its lists, as a person would, and
// presses 测算; false where a list lacks its item.
bool calculate_lunar(QWidget* main, const QString& year, const QString& month, const QString& day,
                     const QString& period);
// Types as a person would: ASCII by keys, anything else through the input method.
void type_text(QWidget* field, const QString& text);
// The close box of the title bar.
void press_close_box(QWidget* window);
// The object name of the focus widget, or "(none)".
QString focus_name();
// Presses Tab for each T and Shift+Tab for each S of `keys`, from wherever the focus is, and
// names where it went each time; a check that follows a focus change runs before the next key.
QStringList tab_walk(const QString& keys);

// The window table's numbers in the units the window was laid out in, which depend on its
// screen: the same checks hold on any screen a test runs on.
QRect table_rect(const QWidget* window, int x, int y, int width, int height);
QSize table_size(const QWidget* window, int width, int height);
QPoint table_point(const QWidget* window, int x, int y);
// The point size a control's font has for the table's size, in its window's units.
qreal table_points(const QWidget* control, int points);

// The controls of the window whose text does not fit, or is covered by a sibling drawn over
// it, each with the reason; empty when every text shows in full.
QStringList texts_that_do_not_fit(QWidget* window);

// Runs each test in a fresh temporary folder that is also the working directory, where the
// windows look for their bare-named files.
class WorkingFolderFixture : public QObject {
    Q_OBJECT
protected:
    void enter_fresh_folder();
    void leave_folder();
    QString path(const QString& name) const;

private:
    std::optional<test_support::PasswordFolder> folder_;
    QString previous_;
};
}  // namespace ui_test

Q_DECLARE_METATYPE(ui_test::Answer)
