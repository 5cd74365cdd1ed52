// Windows' own clipboard history and cloud clipboard honour the formats the copy carries
// (clipboard_marks_windows.cpp); there is no X11 manager selection to look at.
#include "platform/clipboard_keeper_x11.h"
#include "platform/clipboard_managers.h"

namespace platform {

bool HintIgnoringManagerRuns() {
    return false;
}

bool x11::ClipboardManagerRuns() {
    return false;
}

}  // namespace platform
