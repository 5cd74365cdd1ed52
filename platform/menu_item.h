#pragma once
// Context menus: items with their shortcut shown beside them, given to screen readers as the
// item's key binding (platform/accessible_menu_item.h) apart from its name; a menu opened from
// the keyboard starts on its first usable item, as GTK's and Windows' menus do, so that a screen
// reader names it at once instead of only after the first arrow key.

#include <QKeySequence>

class QAction;
class QContextMenuEvent;
class QMenu;
class QString;

namespace platform {

QAction* AddMenuItem(QMenu& menu, const QString& label, QKeySequence::StandardKey key);

// Shows the menu where the event asks and returns once it is closed.
void ShowContextMenu(QMenu& menu, const QContextMenuEvent& event);

}  // namespace platform
