#include <QAccessible>
#include <QWidget>

#include "platform/busy_state_signal.h"

namespace platform {

// Where Qt's bridge to screen readers forwards the change itself.
void SignalBusyState(QWidget& window, bool) {
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent event(&window, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace platform
