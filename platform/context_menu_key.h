#pragma once
// Shift+F10 opens the focused control's context menu, as the Menu key does: many keyboards
// have no Menu key.

namespace platform {

// From then on, for the whole program; the first window calls it.
void InstallContextMenuKey();

}  // namespace platform
