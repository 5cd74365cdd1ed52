/*
 * Passes a repeating timer's timeouts on as Tick until the program is ending.
 */
#include "platform/timer.h"

#include "platform/application.h"

namespace platform {

Timer::Timer(QObject* owner) : QObject(owner) {
    connect(&timer_, &QTimer::timeout, this, &Timer::Elapsed);
}

void Timer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    if (milliseconds <= 0) {
        timer_.stop();
    } else {
        // Starting a running timer begins its wait afresh.
        timer_.start(milliseconds);
    }
}

void Timer::Elapsed() {
    if (!ProgramEnding()) {
        emit Tick();
    }
}

}  // namespace platform
