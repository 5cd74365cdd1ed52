#include "platform/display_lost.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/display_connection.h"

namespace platform {
namespace {

QtMessageHandler qtHandler = nullptr;
// Wayland's event thread and the user-interface thread can both find the connection gone at
// once; only the first says so, the other waits for the end the first one makes.
std::atomic_flag saidOnce = ATOMIC_FLAG_INIT;

// Qt's own words, the same since Qt 5 for each platform it ends the process for.
bool SaysDisplayWentAway(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) &&
        SaysDisplayWentAway(message)) {
        if (saidOnce.test_and_set()) {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        }
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        std::fflush(nullptr);
        std::_Exit(1);
    }
    if (type == QtWarningMsg && DisplayConnectionFailed()) {
        return;
    }
    qtHandler(type, context, message);
}

}  // namespace

void EndCleanlyWhenDisplayGoes() {
    qtHandler = qInstallMessageHandler(&OnMessage);
}

}  // namespace platform
