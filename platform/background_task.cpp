#include "platform/background_task.h"

#include <map>

namespace platform {
namespace {
int running = 0;
detail::TaskId lastTask = 0;

// The threads of tasks whose result is not yet in. Never waited for at the end: a key
// derivation would hold the end up for seconds. Never destroyed either: when Qt itself ends the
// process (the display went away), a thread still kept must not be destroyed unjoined.
std::map<detail::TaskId, std::thread>& threads = *new std::map<detail::TaskId, std::thread>;

std::mutex deliveries;
bool abandoned = false;
}  // namespace

int BackgroundTasksRunning() {
    return running;
}

int AbandonBackgroundTasks() {
    const std::lock_guard lock(deliveries);
    abandoned = true;
    int stillRunning = 0;
    for (auto& [task, thread] : threads) {
        thread.detach();
        ++stillRunning;
    }
    threads.clear();
    return stillRunning;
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

Delivery::Delivery() : lock_(deliveries) {}

Delivery::operator bool() const {
    return !abandoned;
}

}  // namespace detail
}  // namespace platform
