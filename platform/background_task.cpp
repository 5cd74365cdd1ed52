#include "platform/background_task.h"

#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>

#include "platform/busy_window.h"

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

// The windows whose tasks have been running long enough to be shown busy, one entry a task.
std::map<detail::TaskId, QPointer<QWidget>> shownBusy;

void ShowBusyIfRunning(detail::TaskId task, QWidget* window) {
    if (threads.count(task) == 0 || window == nullptr) {
        return;
    }
    shownBusy.emplace(task, window);
    SetWindowBusy(*window, true);
}

void ShowDone(detail::TaskId task) {
    const auto found = shownBusy.find(task);
    if (found == shownBusy.end()) {
        return;
    }
    const QPointer<QWidget> window = found->second;
    shownBusy.erase(found);
    const bool stillBusy =
        std::any_of(shownBusy.begin(), shownBusy.end(),
                    [&window](const auto& kept) { return kept.second == window; });
    if (window != nullptr && !stillBusy) {
        SetWindowBusy(*window, false);
    }
}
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

TaskId TaskStarted(QObject* owner) {
    ++running;
    const TaskId task = ++lastTask;
    auto* widget = qobject_cast<QWidget*>(owner);
    if (widget != nullptr) {
        QTimer::singleShot(kBusyAfterMilliseconds, widget,
                           [task, window = QPointer<QWidget>(widget->window())] {
                               ShowBusyIfRunning(task, window);
                           });
    }
    return task;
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
    --running;
    ShowDone(task);
}

Delivery::Delivery() : lock_(deliveries) {}

Delivery::operator bool() const {
    return !abandoned;
}

}  // namespace detail
}  // namespace platform
