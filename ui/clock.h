#pragma once
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

class QLabel;

namespace varnel::ui {
// The main window's clock: once started, its face shows the time every second, the first time
// a second after the start. The time comes from a source the tests can set, and tick() shows
// it at once, so no test waits on the real clock.
class Clock final : public QObject {
    Q_OBJECT
public:
    using Source = std::function<QDateTime()>;
    Clock(QLabel* face, QObject* parent);

    // Starting a running clock leaves its beat as it was.
    void start();
    bool running() const { return timer_.isActive(); }
    int interval_ms() const { return timer_.interval(); }
    void set_source(Source now) { now_ = std::move(now); }
    void tick();

private:
    QLabel* face_;
    QTimer timer_;
    Source now_ = [] { return QDateTime::currentDateTime(); };
};
}  // namespace varnel::ui
