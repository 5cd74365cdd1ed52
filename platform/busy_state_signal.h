#pragma once
// Tells screen readers that a window's busy state changed. Qt's own bridge to them forwards
// only a few state changes, and busy is not among them.

class QWidget;

namespace platform {

void SignalBusyState(QWidget& window, bool busy);

}  // namespace platform
