// Windows ends a program's session in two ways: a console's control events (Ctrl+C, a closed
// console, logoff, shutdown) arrive on a thread of their own, and a GUI program's windows get
// WM_QUERYENDSESSION and then WM_ENDSESSION, after which the process may be killed at any time.
// Each goes through end() on the user-interface thread, as "Exit To Windows" does.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>

#include "platform/end_signals.h"

namespace platform {
namespace {

std::atomic<void (*)()> ending{nullptr};
std::atomic<bool> heldEvent{false};
std::atomic<bool> ended{false};
HANDLE endDone = nullptr;

void EndNow() {
    if (ended.exchange(true)) {
        return;
    }
    ending.load()();
    SetEvent(endDone);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    // Marked before `ending` is read, as EndOnTerminationSignals sets `ending` before it reads
    // the mark: whichever of the two comes second sees the other's write, so an event at
    // start-up is never dropped between them. EndNow runs once however often it is posted.
    heldEvent = true;
    if (ending != nullptr) {
        QMetaObject::invokeMethod(qApp, &EndNow, Qt::QueuedConnection);
    }
    // After the handler returns from these three the system ends the process, so it waits (the
    // system allows a few seconds) until the program has ended its own way.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        WaitForSingleObject(endDone, 4000);
    }
    return TRUE;
}

class SessionEndFilter : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG") {
            return false;
        }
        const MSG* msg = static_cast<const MSG*>(message);
        // The session may end the moment WM_ENDSESSION has been answered: the program ends
        // before that, while it is still sure to run.
        if (msg->message == WM_ENDSESSION && msg->wParam != FALSE) {
            EndNow();
        }
        return false;
    }
};

}  // namespace

void HoldTerminationSignals() {
    endDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
}

void EndOnTerminationSignals(void (*end)()) {
    ending = end;
    qApp->installNativeEventFilter(new SessionEndFilter);
    if (heldEvent) {
        QMetaObject::invokeMethod(qApp, &EndNow, Qt::QueuedConnection);
    }
}

}  // namespace platform
