#include "platform/end_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace platform {
namespace {

// A signal may arrive in the middle of any handler; all it does is wake the event loop, which
// then ends the program between two events.
int wakeUp[2] = {-1, -1};

// While one long step holds the event loop (laying out a text of megabytes, reading a slow
// clipboard), the end would wait for it; a watcher ends the process itself when the loop has
// not taken a signal up by then. A loop that is held can hand nothing over anyway.
constexpr auto kTakenUpWithin = std::chrono::milliseconds(750);
sem_t arrived;
std::atomic<int> signalsArrived{0};
std::atomic<int> signalsTakenUp{0};
static_assert(std::atomic<int>::is_always_lock_free, "touched from a signal handler");

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    signalsArrived.fetch_add(1);
    sem_post(&arrived);
    errno = saved;
}

[[noreturn]] void Watch() {
    for (;;) {
        while (sem_wait(&arrived) != 0) {
        }
        const int seen = signalsArrived.load();
        std::this_thread::sleep_for(kTakenUpWithin);
        if (signalsTakenUp.load() < seen) {
            _exit(0);
        }
    }
}

void Drain() {
    char bytes[16];
    while (read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

void HoldTerminationSignals() {
    if (sem_init(&arrived, 0, 0) != 0 || pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        sigaction(signal, &action, nullptr);
        sigaddset(&held, signal);
    }
    sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

void EndOnTerminationSignals(void (*end)()) {
    if (wakeUp[0] < 0) {
        return;
    }
    // A byte written before the notifier existed is still in the pipe and wakes it at once.
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [end] {
        signalsTakenUp.store(signalsArrived.load());
        Drain();
        end();
    });
    std::thread(&Watch).detach();
}

}  // namespace platform
