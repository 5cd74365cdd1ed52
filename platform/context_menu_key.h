#pragma once
// Context menus by keyboard. Shift+F10 opens the focused control's context menu, as the Menu key
// does: many keyboards have no Menu key. A context menu opened by either key, Qt's own (a line
// edit's) as well as ours, starts on its first usable item, as GTK's and Windows' menus do, so
// that a screen reader names that item at once instead of nothing until the first arrow key.

namespace platform {

// From then on, for the whole program; the first window calls it.
void InstallContextMenuKey();

}  // namespace platform
