/*
 * Records accessibility updates in one static list, since QAccessible takes a plain function as
 * its handler and that cannot carry an object. Construction empties the list, switches
 * accessibility on and installs the handler; destruction undoes this. Two objects alive at once
 * would share the list.
 */
#include "tests/ui/screen_reader_events.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace ui_test {
namespace {
QList<std::pair<const QObject*, QAccessible::Event>>& told() {
    static QList<std::pair<const QObject*, QAccessible::Event>> events;
    return events;
}

void set_listening(bool on) {
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(on);
}
}  // namespace

ScreenReaderEvents::ScreenReaderEvents() {
    told().clear();
    set_listening(true);
    previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        // The address serves for comparison only and is not dereferenced here.
        told() << std::pair{event->object(), event->type()};
    });
}

ScreenReaderEvents::~ScreenReaderEvents() {
    QAccessible::installUpdateHandler(previous_);
    set_listening(false);
    told().clear();
}

int ScreenReaderEvents::count(const QObject* object, QAccessible::Event type) const {
    return int(told().count(std::pair{object, type}));
}

void ScreenReaderEvents::clear() { told().clear(); }
}  // namespace ui_test
