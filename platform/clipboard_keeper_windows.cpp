// On Windows the system keeps a clipboard's data once its owner flushes it: Qt flushes as its
// clipboard window goes at the end of the program. The flush happens here already, at the
// start of the end, because at the end of a session the process may be killed before Qt's turn.
#include <ole2.h>

#include "platform/clipboard.h"
#include "platform/clipboard_keeper.h"

namespace platform {

AfterWindowsClose KeepClipboardAfterExit() {
    // Only what the program handed out: a decrypted message the user copied from a window has
    // been taken off the clipboard before this.
    if (Clipboard::HoldsHandedOutText()) {
        OleFlushClipboard();
    }
    return AfterWindowsClose::EndNow;
}

}  // namespace platform
