#include "platform/background_task.h"

namespace platform {
namespace {
int running = 0;
}

int BackgroundTasksRunning() {
    return running;
}

namespace detail {

void TaskStarted() {
    if (running++ == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void TaskFinished() {
    if (--running == 0) {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace detail
}  // namespace platform
