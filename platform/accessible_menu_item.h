#pragma once
// A screen reader's way into an item of one of the program's menus: what Qt's own gives, with
// the item's keys told in the form the platform's screen readers parse (platform/menu_item_keys.h)
// instead of the shortcut alone, which Orca reads as no accelerator at all.

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

namespace platform {

class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    AccessibleMenuItem(QMenu* menu, QAction* item);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

  private:
    QPointer<QMenu> menu_;
    QPointer<QAction> item_;
};

// The menu the action is an item of, or null for an action in no menu.
QMenu* MenuOf(const QAction& action);

}  // namespace platform
