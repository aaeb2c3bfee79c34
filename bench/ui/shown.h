#pragma once
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace varnel::bench {
// Shown means exposed and painted once.
inline void wait_until_shown(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

// Tells the benchmark that started this process that its window is up.
inline void say_shown() {
    std::puts("shown");
    std::fflush(stdout);
}
}  // namespace varnel::bench
