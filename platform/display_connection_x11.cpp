/*
 * Reads the error state xcb keeps for Qt's own X11 connection, without a request to the server.
 */
#include <xcb/xcb.h>
#include <QGuiApplication>

#include "platform/display_connection.h"

namespace platform {

bool DisplayConnectionFailed() {
    if (qGuiApp == nullptr) {
        return false;
    }
    // Null when Qt runs on another platform, such as Wayland; the answer is then false.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr && x11->connection() != nullptr &&
           xcb_connection_has_error(x11->connection()) != 0;
}

}  // namespace platform
