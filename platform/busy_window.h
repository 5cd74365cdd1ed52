#pragma once
// A window at work for longer than a user waits without wondering: the busy cursor shows, and
// screen readers are told the window is busy, then that it is done.

class QWidget;

namespace platform {

// How long work may take before the window says it is busy.
inline constexpr int kBusyAfterMilliseconds = 300;

void SetWindowBusy(QWidget& window, bool busy);
[[nodiscard]] bool IsWindowBusy(const QWidget& window);

}  // namespace platform
