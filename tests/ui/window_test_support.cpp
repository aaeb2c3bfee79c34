/*
 * Drives real widgets with simulated mouse, keyboard and input-method events, records what message
 * boxes show, and measures whether texts fit their controls. Helpers that may move the focus end
 * with settle(), so that queued work has run before the caller looks. A modal box blocks in its
 * own event loop, so both ways of answering one work from a timer set up before the box opens, and
 * both describe it through seen_in(). The layout check takes a control's text rectangle from
 * measure() and compares it with the siblings drawn above it.
 */
#include "tests/ui/window_test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ui/units.h"

using namespace Qt::StringLiterals;

namespace ui_test {
namespace {
// A drop-down list takes a release within the double-click interval of its opening for the end
// of the opening click, so pick() waits that long before it clicks an item. The desktop's
// 400 ms or so would make every pick a person's pause; the tests' hands are quicker.
constexpr int kTestDoubleClickInterval = 40;

void shorten_double_click_interval() {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(kTestDoubleClickInterval);
}
}  // namespace
// Runs when the application object is constructed, so the shorter interval holds before any test
// opens a list.
Q_COREAPP_STARTUP_FUNCTION(shorten_double_click_interval)

bool show_active(QWidget* window) {
    // Showing comes first: a hidden window cannot become active. The result is false if activation
    // times out, and the window then stays shown.
    window->show();
    window->activateWindow();
    const bool active = QTest::qWaitForWindowActive(window);
    settle();
    return active;
}

// Each pass handles what is pending without waiting for more. The repeats give work queued by an
// earlier pass its turn; a timer that is not yet due still does not run.
void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void RecordingPrompter::inform(QWidget*, const QString& text) { informed << text; }

bool RecordingPrompter::confirm(QWidget*, const QString& text) {
    confirmed << text;
    return answer;
}

namespace {
// The values follow the field order of SeenBox, so a field added there must be added here in the
// same place. The closing `true` is `shown`, which tells a recorded box from a default-made one.
SeenBox seen_in(const QMessageBox* box) {
    SeenBox seen{box->windowTitle(),
                 box->text(),
                 box->icon(),
                 box->standardButton(box->defaultButton()),
                 {},
                 true};
    for (QAbstractButton* b : box->buttons()) seen.buttons << box->standardButton(b);
    return seen;
}
}  // namespace

// Call this before the action that opens the box: that action does not return until the box
// closes, and the zero timer fires inside the box's own loop. If events are processed before a box
// is up, the one shot is spent and `shown` stays false. The lambda shares ownership of the result,
// so it stays valid whichever side lets go first.
std::shared_ptr<SeenBox> answer_next_box(Answer answer) {
    auto seen = std::make_shared<SeenBox>();
    QTimer::singleShot(0, [seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;  // the test then fails on `shown`
        *seen = seen_in(box);
        // Ok and Cancel need a box that has that button. Enter and Escape go to the box itself, so
        // they test which button its default and escape handling choose.
        switch (answer) {
            case Answer::Ok:
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                break;
            case Answer::Cancel:
                QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
                break;
            case Answer::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Answer::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Answer::CloseBox:
                box->close();
                break;
        }
        // A box the answer did not close would block the test forever.
        if (box->isVisible()) box->done(QMessageBox::NoButton);
    });
    return seen;
}

bool pick(QComboBox* list, const QString& item) {
    // The match is exact and case-sensitive, and with duplicate texts the first row is taken. A
    // missing item ends the pick before the list is opened.
    const int row = list->findText(item);
    if (row < 0) return false;
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); })) return false;
    // The list ignores a release this soon after it opened, taking it for the end of the
    // opening click; a person is never that quick.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QModelIndex index = list->model()->index(row, 0);
    // In the middle of a list that scrolls: a pointer at its edge would scroll it on.
    view->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // The pointer passes over the item on its way, as a hand's does; the list goes by it.
    const QPoint at = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // A closed list alone proves nothing, since it can close without taking the item, so the
    // current row is checked too. If the row was already current before the pick, that second
    // check cannot tell the difference.
    return QTest::qWaitFor([view] { return !view->isVisible(); }) && list->currentIndex() == row;
}

// The picks run in the order year, month, day, period, and the first failure stops the rest and
// leaves the button unpressed; earlier picks stay in place. True means only that the button was
// clicked, not that a calculation succeeded.
bool calculate_lunar(QWidget* main, const QString& year, const QString& month, const QString& day,
                     const QString& period) {
    const auto list = [main](const QString& name) { return main->findChild<QComboBox*>(name); };
    if (!pick(list(u"ddlb_2"_s), year) || !pick(list(u"ddlb_3"_s), month) ||
        !pick(list(u"ddlb_4"_s), day) || !pick(list(u"ddlb_1"_s), period))
        return false;
    QTest::mouseClick(main->findChild<QPushButton*>(u"cb_2"_s), Qt::LeftButton);
    return true;
}

// The old directory must be read before the switch, or leave_folder() would have nowhere to return
// to. Pair each call with leave_folder(): a second entry without it would remember the temporary
// folder as the previous one.
void WorkingFolderFixture::enter_fresh_folder() {
    folder_.emplace();
    previous_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder_->folder()));
}

// Steps out before the folder object is destroyed, because some systems refuse to remove a
// directory that is a process's current one.
void WorkingFolderFixture::leave_folder() {
    QDir::setCurrent(previous_);
    folder_.reset();
}

// Valid only between enter_fresh_folder() and leave_folder(); outside that span the optional is
// empty and must not be dereferenced.
QString WorkingFolderFixture::path(const QString& name) const { return folder_->path(name); }

BoxAnswerer::BoxAnswerer() {
    // Polls, because the box runs its own event loop; every box is answered with its first
    // button, which for the boxes here is the only one.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box can still be visible at the next tick after its click. The mark on the box itself
        // keeps it from being recorded and clicked twice, while a new box has no mark and counts
        // as another entry.
        if (!box || !box->isVisible() || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        // Recorded before the click, since the click may close the box and end its life.
        seen << seen_in(box);
        box->buttons().first()->click();
    });
    timer_.start();
}

// Goes through the text one UTF-16 unit at a time. For "a子", the 'a' (0x61) is below 0x80 and
// becomes a key click, while 子 (0x5B50) is committed as an input method would. Both are delivered
// at once, so the order of the text is kept.
void type_text(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(field, &commit);
        }
    }
}

// The window must have been shown first: windowHandle() is null until the native window exists.
void press_close_box(QWidget* window) {
    // What the window system does when the close box is clicked.
    window->windowHandle()->close();
    settle();
}

QString focus_name() {
    QWidget* w = QApplication::focusWidget();
    // A focused widget without an object name gives an empty string, which differs from "(none)".
    return w ? w->objectName() : u"(none)"_s;
}

// Only 'S' steps backwards; any other letter steps forwards. With controls A, B, C in tab order
// and the focus on A, "TTS" gives B, C, B. The focus widget is looked up anew for each key because
// the last one moved it.
QStringList tab_walk(const QString& keys) {
    QStringList walked;
    for (const QChar key : keys) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        key == u'S' ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        walked << focus_name();
    }
    return walked;
}

namespace {
// Where the text is drawn and how much room it needs, in the control's coordinates.
struct TextBox {
    QRect room;
    QSize needed;
    QRect drawn;  // empty: aligned in the room
    // Used as it stands for radio buttons, check boxes and group titles; measure() replaces it for
    // labels and push buttons.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wraps = false;
};

// Counts the text as drawn with mnemonics: "&OK" is measured as "OK", without the ampersand.
QSize text_size(const QWidget* control, const QString& text) {
    return control->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Fills `text` and `box` for the kinds of control it knows and returns false for others, which the
// caller then skips.
bool measure(QWidget* control, QString& text, TextBox& box) {
    QStyle* style = control->style();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        text = label->text();
        const int m = label->margin();
        // The margin comes off all four sides: a contents area of 100x40 with a margin of 2 leaves
        // 96x36 for the text.
        box.room = label->contentsRect().adjusted(m, m, -m, -m);
        box.alignment = label->alignment();
        box.wraps = label->wordWrap();
        // Wrapped text is laid out in the room's width and may grow taller than the room, which is
        // how too many lines show up. Unwrapped text keeps its full width, so it can exceed the
        // room sideways.
        box.drawn = box.wraps ? control->fontMetrics().boundingRect(
                                    box.room, Qt::TextWordWrap | box.alignment, text)
                              : QStyle::alignedRect(label->layoutDirection(), box.alignment,
                                                    text_size(control, text), box.room);
        box.needed = box.drawn.size();
        return true;
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        text = button->text();
        // The style works from the option, not the widget, so state and text must be set before it
        // is asked for the room.
        box.room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        box.needed = text_size(control, text);
        box.alignment = Qt::AlignCenter;
        return true;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        text = radio->text();
        // The contents rectangle leaves out the round indicator, so only the space beside it
        // counts as room.
        box.room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        box.needed = text_size(control, text);
        return true;
    }
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        text = check->text();
        box.room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        box.needed = text_size(control, text);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        text = group->title();
        box.room =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        box.needed = text_size(control, text);
        return true;
    }
    return false;
}

// A sibling created after the control (or raised above it) is drawn over it.
QStringList covering_siblings(QWidget* control, const QRect& text_rect) {
    QStringList names;
    QWidget* parent = control->parentWidget();
    if (!parent) return names;
    // Moves the text from the control's coordinates to the parent's, in which the siblings'
    // geometry is given: a text at (2, 3) in a control at (100, 50) lies at (102, 53).
    const QRect drawn = text_rect.translated(control->pos());
    const QObjectList& siblings = parent->children();
    // Children are kept in stacking order, so starting after the control skips it and those drawn
    // beneath it.
    for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
        auto* other = qobject_cast<QWidget*>(siblings[i]);
        // Children that are not widgets, such as layouts, give null here. Visibility is asked
        // relative to the parent, so the check also works while the parent is hidden.
        if (other && other->isVisibleTo(parent) && other->geometry().intersects(drawn))
            names << other->objectName();
    }
    return names;
}
}  // namespace

QRect table_rect(const QWidget* window, int x, int y, int width, int height) {
    return varnel::ui::Units::of(window).rect(x, y, width, height);
}

QSize table_size(const QWidget* window, int width, int height) {
    return varnel::ui::Units::of(window).size(width, height);
}

QPoint table_point(const QWidget* window, int x, int y) {
    // Converts through a rectangle of no size, so a point lands exactly where a rectangle's corner
    // at the same table position does.
    return table_rect(window, x, y, 0, 0).topLeft();
}

qreal table_points(const QWidget* control, int points) {
    return varnel::ui::Units::of(control).font(varnel::ui::Face{points}).pointSizeF();
}

QStringList texts_that_do_not_fit(QWidget* window) {
    QStringList faults;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window)) continue;
        const QString name = control->objectName();
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = list->isEditable();
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            // Checks each item, not just the current one, because any of them may come to stand in
            // the closed field.
            for (int i = 0; i < list->count(); ++i) {
                const QSize needed = text_size(list, list->itemText(i));
                if (needed.width() > field.width() || needed.height() > field.height())
                    faults << u"%1: item %2 needs %3x%4, has %5x%6"_s.arg(name, list->itemText(i))
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(field.width())
                                  .arg(field.height());
            }
            // The closed box shows its item and its arrow: nothing made after it may lie on it.
            const QStringList over = covering_siblings(list, list->rect());
            if (!over.isEmpty()) faults << u"%1: covered by %2"_s.arg(name, over.join(u", "_s));
            continue;
        }
        QString text;
        TextBox box;
        // measure() must run first, as it fills the text that the second test reads.
        if (!measure(control, text, box) || text.isEmpty()) continue;
        // An exact fit passes: 80x20 fits in 80x20, but 81x20 is a fault. A text that is too large
        // is reported once and not checked for covering as well.
        if (box.needed.width() > box.room.width() || box.needed.height() > box.room.height()) {
            faults << u"%1: needs %2x%3, has %4x%5"_s.arg(name)
                          .arg(box.needed.width())
                          .arg(box.needed.height())
                          .arg(box.room.width())
                          .arg(box.room.height());
            continue;
        }
        // Only labels bring a drawn rectangle; for the others it is aligned here. A centred 40x16
        // text in a 100x30 room at the origin starts at (30, 7), so a sibling over the room's
        // empty edge is no fault.
        const QRect drawn = box.drawn.isValid()
                                ? box.drawn
                                : QStyle::alignedRect(control->layoutDirection(), box.alignment,
                                                      box.needed, box.room);
        const QStringList over = covering_siblings(control, drawn);
        if (!over.isEmpty()) faults << u"%1: text covered by %2"_s.arg(name, over.join(u", "_s));
    }
    return faults;
}
}  // namespace ui_test
