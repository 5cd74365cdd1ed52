#pragma once
// Clipboard managers that keep a history of every text copied, whatever hints the text carries,
// and put the last one back when the clipboard is left empty: parcellite 1.2, ClipIt 1.4,
// diodon 1.13 and xfce4-clipman 1.6, as Debian 12 and (but for parcellite) 13 ship them, were
// measured to keep a copy that carried both x-kde-passwordManagerHint and CopyQ's own hint.

namespace platform {

// Whether one of them runs for the user on this program's display.
bool HintIgnoringManagerRuns();

}  // namespace platform
