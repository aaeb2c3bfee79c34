#include "ui/window_frame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "ui/controls.h"
#include "ui/units.h"

namespace varnel::ui {
namespace {
// Qt lets Enter press a focused button only in a dialog and only where the button is an
// automatic default, and in a dialog with no default of its own the first such button turns
// into one, so that Enter in a field would press it. Instead, the window answers Enter for
// the focused push button itself, and the other buttons stay what their window made them.
class EnterPressesFocusedButton final : public QObject {
public:
    explicit EnterPressesFocusedButton(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!button || button->window() != window_ || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }

private:
    QWidget* window_;
};

QScreen* opening_screen(const QWidget* window) {
    if (const QWidget* parent = window->parentWidget()) return parent->window()->screen();
    return QGuiApplication::primaryScreen();
}

void set_up(QWidget* window, const QString& name, const QString& title, int x, int y, int width,
            int height, bool fixed) {
    window->setObjectName(name);
    window->setWindowTitle(title);
    const QScreen* screen = opening_screen(window);
    const Units units = Units::for_screen(screen, QSize(width, height));
    units.attach(window);
    set_font(window, Face{12});
    const QSize size = units.size(width, height);
    if (fixed)
        window->setFixedSize(size);
    else
        window->resize(size);
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    window->move(on_screen(screen, origin + QPoint(units(x), units(y)), size));
    window->installEventFilter(new EnterPressesFocusedButton(window));
}
}  // namespace

void set_up_dialog(QWidget* window, const QString& name, const QString& title, int x, int y,
                   int width, int height) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    set_up(window, name, title, x, y, width, height, true);
}

void set_up_main_window(QWidget* window, const QString& name, const QString& title, int x, int y,
                        int width, int height) {
    set_up(window, name, title, x, y, width, height, false);
}
}  // namespace varnel::ui
