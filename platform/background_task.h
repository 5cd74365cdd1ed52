#pragma once
// Work too slow for the user-interface thread (a second of key derivation) runs on a thread of
// its own; once it has taken longer than a user waits without wondering, its owner's window is
// marked busy (platform/busy_window.h) until it is done. Its result comes back to the UI thread,
// and the thread is joined there as soon as it has delivered it, so finished work holds no thread.
// The window stays live, so the form that starts the work ignores its buttons until the result is
// in. The end of the program never waits for such work: it abandons what still runs.

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/application.h"

namespace platform {

// How many background tasks have not yet delivered their result.
int BackgroundTasksRunning();

// Lets every task still running go on alone, unwaited for; none of them touches the application
// object after this returns, so it may go, and no result is delivered. The answer is how many
// were let go: their threads may still run, so the process must then end without running the
// destructors of its static objects.
[[nodiscard]] int AbandonBackgroundTasks();

namespace detail {
using TaskId = std::uint64_t;
TaskId TaskStarted(QObject* owner);
void Keep(TaskId task, std::thread thread);
// On the UI thread, once the task's result is in: joins its thread.
void TaskFinished(TaskId task);

// Held while a finished task posts its result: it tells whether the tasks were abandoned, and
// keeps them from being abandoned while the result is being posted.
class Delivery {
  public:
    Delivery();
    explicit operator bool() const;

  private:
    std::unique_lock<std::mutex> lock_;
};
}  // namespace detail

// Runs work() on another thread, then done(result) on the UI thread, unless owner is gone or
// the program is ending.
template <typename Work, typename Done>
void RunInBackground(QObject* owner, Work work, Done done) {
    const detail::TaskId task = detail::TaskStarted(owner);
    // The result is delivered through the UI thread's event loop, which runs only after this
    // call has kept the thread: TaskFinished always finds it.
    detail::Keep(task, std::thread([task, owner = QPointer<QObject>(owner), work = std::move(work),
                                    done = std::move(done)]() mutable {
                     auto result = std::make_shared<decltype(work())>(work());
                     const detail::Delivery delivery;
                     if (!delivery) {
                         return;
                     }
                     QMetaObject::invokeMethod(
                         qApp,
                         [task, owner, result, done = std::move(done)]() mutable {
                             detail::TaskFinished(task);
                             // The loop may still run after the end, while the clipboard is
                             // served or handed over: the windows have let go of their secrets.
                             if (owner != nullptr && !ProgramEnding()) {
                                 done(std::move(*result));
                             }
                         },
                         Qt::QueuedConnection);
                 }));
}

}  // namespace platform
