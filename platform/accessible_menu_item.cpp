/*
 * Answers a screen reader's questions about one menu item straight from its QMenu and QAction,
 * keeping no copy of label, state or position. Either may be destroyed while the interface is
 * still held; the guarded pointers then turn null, and the methods give empty answers. An item
 * with a submenu has that menu as its one child and offers to show it, while other items but
 * separators offer to be pressed.
 */
#include "platform/accessible_menu_item.h"

#include <QAction>
#include <QMenu>
#include <QStyle>

#include "platform/menu_item_keys.h"

namespace platform {
namespace {

// The label as shown, without the mnemonic's marks and without a shortcut put after a tab.
QString ShownLabel(const QString& label) {
    // "Save && E&xit\tCtrl+Q" is cut at the tab to "Save && E&xit", and the loop leaves "Save &
    // Exit".
    QString shown = label.section(u'\t', 0, 0);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == u'&') {
            shown.remove(i, 1);  // "&&" leaves one '&', which the loop then steps over
        }
    }
    return shown;
}

}  // namespace

AccessibleMenuItem::AccessibleMenuItem(QMenu* menu, QAction* item) : menu_(menu), item_(item) {}

bool AccessibleMenuItem::isValid() const {
    return menu_ && item_;
}

QObject* AccessibleMenuItem::object() const {
    return item_;
}

QWindow* AccessibleMenuItem::window() const {
    if (!menu_) {
        return nullptr;
    }
    // A menu that has no native window of its own yet is placed in that of its nearest native
    // ancestor.
    if (QWindow* own = menu_->windowHandle()) {
        return own;
    }
    const QWidget* native = menu_->nativeParentWidget();
    return native != nullptr ? native->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleMenuItem::parent() const {
    return QAccessible::queryAccessibleInterface(menu_.data());
}

// A submenu is the item's only child.
QAccessibleInterface* AccessibleMenuItem::child(int index) const {
    return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(item_->menu())
                                           : nullptr;
}

// A count of 1 also proves that the item still exists, which child and indexOfChild rely on before
// they use it.
int AccessibleMenuItem::childCount() const {
    return item_ && item_->menu() != nullptr ? 1 : 0;
}

int AccessibleMenuItem::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && childCount() == 1 && child->object() == item_->menu() ? 0 : -1;
}

QAccessibleInterface* AccessibleMenuItem::childAt(int x, int y) const {
    QAccessibleInterface* submenu = child(0);
    return submenu != nullptr && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QString AccessibleMenuItem::text(QAccessible::Text kind) const {
    if (!item_) {
        return {};
    }
    switch (kind) {
        case QAccessible::Name:
            return ShownLabel(item_->text());
        // A shortcut wins over the mnemonic. Without one, "E&xit" gives Alt+X on platforms that
        // have mnemonics.
        case QAccessible::Accelerator:
            return item_->shortcut().isEmpty() ? QKeySequence::mnemonic(item_->text()).toString()
                                               : item_->shortcut().toString();
        default:
            return {};
    }
}

QRect AccessibleMenuItem::rect() const {
    if (!isValid()) {
        return {};
    }
    // The geometry is relative to the menu: an item at (0, 24) in a menu whose corner is at (100,
    // 200) on the screen is reported at (100, 224).
    return menu_->actionGeometry(item_).translated(menu_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role AccessibleMenuItem::role() const {
    return item_ && item_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State AccessibleMenuItem::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !menu_->isVisible() || !item_->isVisible();
    // The highlighted item counts as the focused one, so a screen reader can follow the arrow keys
    // through the menu.
    state.focused = menu_->activeAction() == item_;
    state.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    state.disabled = item_->isSeparator() || !item_->isEnabled();
    state.checkable = item_->isCheckable();
    state.checked = item_->isChecked();
    return state;
}

void* AccessibleMenuItem::interface_cast(QAccessible::InterfaceType type) {
    // The cast moves the pointer to the action base; a plain this, passed as void*, would be read
    // as the wrong base.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList AccessibleMenuItem::actionNames() const {
    if (!item_ || item_->isSeparator()) {
        return {};
    }
    return {item_->menu() != nullptr ? showMenuAction() : pressAction()};
}

void AccessibleMenuItem::doAction(const QString& name) {
    if (!isValid() || !item_->isEnabled()) {
        return;
    }
    if (name == pressAction()) {
        item_->trigger();
    } else if (name == showMenuAction()) {
        if (item_->menu()->isVisible()) {
            item_->menu()->hide();
        } else {
            // Making the item active also highlights it in its own menu, so state reports it as
            // focused.
            menu_->setActiveAction(item_);
        }
    }
}

QStringList AccessibleMenuItem::keyBindingsForAction(const QString& name) const {
    return item_ && actionNames().contains(name) ? MenuItemKeys(*item_) : QStringList();
}

// The first menu found is taken, and other holders such as toolbars are passed over. A menu bar is
// not a QMenu, so an action held by nothing else gives null.
QMenu* MenuOf(const QAction& action) {
    for (QObject* holder : action.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            return menu;
        }
    }
    return nullptr;
}

}  // namespace platform
