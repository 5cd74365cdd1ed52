// Loses its X11 connection while a complaint of Qt's about a request the server could not take
// is still to come, as when the X server goes away during a repaint.
#include <sys/socket.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <cstdlib>

#include "platform/display_lost.h"

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    platform::EndCleanlyWhenDisplayGoes();
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return 2;
    }
    xcb_connection_t* connection = x11->connection();
    QTimer::singleShot(0, [connection] {
        shutdown(xcb_get_file_descriptor(connection), SHUT_RDWR);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        const QLoggingCategory xcb("qt.qpa.xcb");
        qCWarning(xcb, "xcb_shm_create_segment() failed for size 184000");
    });
    return application.exec();
}
