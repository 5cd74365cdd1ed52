#include "platform/clipboard_keeper.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include "platform/clipboard.h"
#include "platform/clipboard_keeper_x11.h"
#include "platform/copied_text.h"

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
    const QString platform = QGuiApplication::platformName();
    // The empty text that replaced the user's copy, where a manager would otherwise put the copy
    // back from its history once the clipboard is left empty (parcellite and diodon do).
    if (CopiedText::EmptyTextMustStay()) {
        if (platform == "xcb") {
            x11::HandOverClipboard(QByteArray());
        }
        return AfterWindowsClose::EndNow;
    }
    CopiedText::Withdraw();
    // Only what the program handed out: never a decrypted message the user copied from a window.
    if (!Clipboard::HoldsHandedOutText()) {
        return AfterWindowsClose::EndNow;
    }
    if (platform.startsWith("wayland")) {
        return ServeUntilTaken();
    }
    if (platform == "xcb") {
        x11::HandOverClipboard(Clipboard::GetTextAsUtf8());
    }
    return AfterWindowsClose::EndNow;
}

}  // namespace platform
