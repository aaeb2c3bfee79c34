/*
 * Writes the source's time to the label on each beat of a one-second timer; the label is held by
 * pointer and must exist at every tick.
 */
#include "ui/clock.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kClockFormat = u"yyyy年MM月dd日HH:mm:ss"_s;
}  // namespace

Clock::Clock(QLabel* face, QObject* parent) : QObject(parent), face_(face) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &Clock::tick);
}

void Clock::start() {
    if (!timer_.isActive()) timer_.start();
}

void Clock::tick() { face_->setText(now_().toString(kClockFormat)); }
}  // namespace varnel::ui
