#pragma once
// An item of a context menu with its shortcut shown beside it. Screen readers are given the
// shortcut as the item's key binding (platform/accessible_menu_item.h), apart from its name.

#include <QKeySequence>

class QAction;
class QMenu;
class QString;

namespace platform {

QAction* AddMenuItem(QMenu& menu, const QString& label, QKeySequence::StandardKey key);

}  // namespace platform
