#pragma once
// Work too slow for the user-interface thread (a second of key derivation) runs on a thread of
// its own under a busy cursor; its result comes back to the UI thread, and the thread is joined
// there as soon as it has delivered it, so finished work holds no thread. The window stays
// live, so the form that starts the work ignores its buttons until the result is in.

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>

namespace platform {

// How many background tasks have not yet delivered their result.
int BackgroundTasksRunning();

// Waits for every task's thread; the program calls it before its application object goes, so
// no thread posts a result to an application that no longer exists.
void JoinBackgroundTasks();

namespace detail {
using TaskId = std::uint64_t;
TaskId TaskStarted();
void Keep(TaskId task, std::thread thread);
// On the UI thread, once the task's result is in: joins its thread.
void TaskFinished(TaskId task);
}  // namespace detail

// Runs work() on another thread, then done(result) on the UI thread, unless owner is gone.
template <typename Work, typename Done>
void RunInBackground(QObject* owner, Work work, Done done) {
    const detail::TaskId task = detail::TaskStarted();
    // The result is delivered through the UI thread's event loop, which runs only after this
    // call has kept the thread: TaskFinished always finds it.
    detail::Keep(task, std::thread([task, owner = QPointer<QObject>(owner), work = std::move(work),
                                    done = std::move(done)]() mutable {
                     auto result = std::make_shared<decltype(work())>(work());
                     QMetaObject::invokeMethod(
                         qApp,
                         [task, owner, result, done = std::move(done)]() mutable {
                             detail::TaskFinished(task);
                             if (owner != nullptr) {
                                 done(std::move(*result));
                             }
                         },
                         Qt::QueuedConnection);
                 }));
}

}  // namespace platform
