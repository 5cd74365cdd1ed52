#include <QStringList>

#include "platform/menu_item_keys.h"

// Qt's bridges here read a menu item's shortcut as its accelerator text.

namespace platform {

QStringList MenuItemKeys(const QAction&) {
    return {};
}

}  // namespace platform
