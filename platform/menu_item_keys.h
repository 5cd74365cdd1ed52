#pragma once
// The keys a screen reader is told for a menu item (its action's key binding), in the form the
// platform's screen readers parse. Empty where the platform's bridge reads the item's shortcut
// by itself.

#include <QStringList>

class QAction;

namespace platform {

QStringList MenuItemKeys(const QAction& item);

}  // namespace platform
