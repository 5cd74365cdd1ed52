#include "platform/background_task.h"

#include <map>

namespace platform {
namespace {
int running = 0;
detail::TaskId lastTask = 0;

// The threads of tasks whose result is not yet in; any still kept when the process ends are
// waited for rather than abandoned.
struct Threads : std::map<detail::TaskId, std::thread> {
    ~Threads() { JoinBackgroundTasks(); }
};
Threads threads;
}  // namespace

int BackgroundTasksRunning() {
    return running;
}

void JoinBackgroundTasks() {
    for (auto& [task, thread] : threads) {
        thread.join();
    }
    threads.clear();
}

namespace detail {

TaskId TaskStarted() {
    if (running++ == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return ++lastTask;
}

void Keep(TaskId task, std::thread thread) {
    threads.emplace(task, std::move(thread));
}

// The thread has posted its last act, this call; what is left of it is returning.
void TaskFinished(TaskId task) {
    if (const auto kept = threads.find(task); kept != threads.end()) {
        kept->second.join();
        threads.erase(kept);
    }
    if (--running == 0) {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace detail
}  // namespace platform
