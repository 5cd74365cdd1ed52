#pragma once
// Work too slow for the user-interface thread (a second of key derivation) runs on a thread of
// its own under a busy cursor; its result comes back to the UI thread. The window stays live, so
// the form that starts the work ignores its buttons until the result is in (see Busy()).

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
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
void TaskStarted();
void TaskFinished();
void Keep(std::thread thread);
}  // namespace detail

// Runs work() on another thread, then done(result) on the UI thread, unless owner is gone.
template <typename Work, typename Done>
void RunInBackground(QObject* owner, Work work, Done done) {
    detail::TaskStarted();
    detail::Keep(std::thread([owner = QPointer<QObject>(owner), work = std::move(work),
                              done = std::move(done)]() mutable {
        auto result = std::make_shared<decltype(work())>(work());
        QMetaObject::invokeMethod(
            qApp,
            [owner, result, done = std::move(done)]() mutable {
                detail::TaskFinished();
                if (owner != nullptr) {
                    done(std::move(*result));
                }
            },
            Qt::QueuedConnection);
    }));
}

}  // namespace platform
