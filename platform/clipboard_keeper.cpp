#include "platform/clipboard_keeper.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include "platform/clipboard.h"
#include "platform/clipboard_keeper_x11.h"

namespace platform {
namespace {

AfterWindowsClose ServeUntilTaken() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::changed, qApp, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) {
            QCoreApplication::exit(0);
        }
    });
    return AfterWindowsClose::ServeUntilTaken;
}

}  // namespace

AfterWindowsClose KeepClipboardAfterExit() {
    // Only what the program handed out: never a decrypted message the user copied from a window.
    if (!Clipboard::HoldsHandedOutText()) {
        return AfterWindowsClose::EndNow;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith("wayland")) {
        return ServeUntilTaken();
    }
    if (platform == "xcb") {
        x11::HandOverClipboard(Clipboard::GetText());
    }
    return AfterWindowsClose::EndNow;
}

}  // namespace platform
