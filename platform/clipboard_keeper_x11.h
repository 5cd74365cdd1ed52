#pragma once
// X11's half of keeping the clipboard after the program ends (see clipboard_keeper.h).

#include <QByteArray>

namespace platform::x11 {

// Whether a clipboard manager owns the CLIPBOARD_MANAGER selection (false off X11).
bool ClipboardManagerRuns();

// Leaves the text to the desktop's clipboard manager if one runs and answers within a tenth
// of a second, otherwise starts the keeper and returns once it owns the clipboard. A keeper
// that cannot be found or started is reported in one line on standard error; the program ends
// all the same.
void HandOverClipboard(const QByteArray& utf8);

}  // namespace platform::x11
