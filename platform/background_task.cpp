#include "platform/background_task.h"

#include <vector>

namespace platform {
namespace {
int running = 0;

// One thread per key derivation the user asked for: few enough to keep until the end, and any
// still kept when the process ends are waited for rather than abandoned.
struct Threads : std::vector<std::thread> {
    ~Threads() { JoinBackgroundTasks(); }
};
Threads threads;
}  // namespace

int BackgroundTasksRunning() {
    return running;
}

void JoinBackgroundTasks() {
    for (std::thread& thread : threads) {
        thread.join();
    }
    threads.clear();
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

void Keep(std::thread thread) {
    threads.push_back(std::move(thread));
}

}  // namespace detail
}  // namespace platform
