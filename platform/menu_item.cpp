/*
 * Adds a menu action bound to the platform's primary key sequence for a standard key.
 */
#include "platform/menu_item.h"

#include <QMenu>

namespace platform {

QAction* AddMenuItem(QMenu& menu, const QString& label, QKeySequence::StandardKey key) {
    QAction* item = menu.addAction(label);
    item->setShortcut(QKeySequence(key));
    return item;
}

}  // namespace platform
