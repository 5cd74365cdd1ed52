#include "platform/menu_item.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace platform {

QAction* AddMenuItem(QMenu& menu, const QString& label, QKeySequence::StandardKey key) {
    QAction* item = menu.addAction(label);
    item->setShortcut(QKeySequence(key));
    return item;
}

void ShowContextMenu(QMenu& menu, const QContextMenuEvent& event) {
    if (event.reason() == QContextMenuEvent::Keyboard) {
        for (QAction* item : menu.actions()) {
            if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
                menu.setActiveAction(item);
                break;
            }
        }
    }
    menu.exec(event.globalPos());
}

}  // namespace platform
