#include "platform/busy_window.h"

#include "platform/busy_state_signal.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Each window once, however many of its tasks run: the cursor is set once for all of them.
std::vector<QPointer<QWidget>> busyWindows;

}  // namespace

void SetWindowBusy(QWidget& window, bool busy) {
    std::erase_if(busyWindows, [](const QPointer<QWidget>& kept) { return kept == nullptr; });
    if (busy == IsWindowBusy(window)) {
        return;
    }
    if (busy) {
        if (busyWindows.empty()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        busyWindows.emplace_back(&window);
    } else {
        std::erase(busyWindows, QPointer<QWidget>(&window));
        if (busyWindows.empty()) {
            QApplication::restoreOverrideCursor();
        }
    }
    SignalBusyState(window, busy);
}

bool IsWindowBusy(const QWidget& window) {
    return std::any_of(busyWindows.begin(), busyWindows.end(),
                       [&window](const QPointer<QWidget>& kept) { return kept == &window; });
}

}  // namespace platform
