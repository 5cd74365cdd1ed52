#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QGuiApplication>

#include "platform/window_system_sync.h"

namespace platform {

// On Qt's own queue, from the thread that dispatches it, as Qt's own round trips do: the
// events that come before the answer are handled by Qt's listeners on the way. Qt 6.4 names
// its Wayland display only through the platform's native interface.
void SyncWithWindowSystem() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display =
        native != nullptr
            ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
            : nullptr;
    if (display != nullptr) {
        wl_display_roundtrip(display);
    }
}

}  // namespace platform
