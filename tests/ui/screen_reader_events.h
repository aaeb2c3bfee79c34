#pragma once
#include <QAccessible>
#include <QList>
#include <QObject>
#include <utility>

namespace ui_test {
// What the windows tell a screen reader while it lives. Qt tells nothing on a desktop where no
// screen reader listens, as under the tests' offscreen screen, so it switches the platform's
// accessibility on for its lifetime, as a screen reader starting up would.
class ScreenReaderEvents {
public:
    ScreenReaderEvents();
    ~ScreenReaderEvents();
    ScreenReaderEvents(const ScreenReaderEvents&) = delete;
    ScreenReaderEvents& operator=(const ScreenReaderEvents&) = delete;

    // How many events of that type were told about that object.
    int count(const QObject* object, QAccessible::Event type) const;
    void clear();

private:
    QAccessible::UpdateHandler previous_;
};
}  // namespace ui_test
