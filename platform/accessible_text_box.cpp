/*
 * Answers for a text box by passing nearly every question on to the accessible interface of the
 * editor inside it. The box itself supplies only its object and its place in the tree, with the
 * widget around it as parent and no children below. The box is held by a guarded pointer, so a
 * call that comes after it is gone gets a null, empty or invisible answer.
 */
#include "platform/accessible_text_box.h"

#include <QAccessible>
#include <QWidget>

#include "platform/text_box.h"

namespace platform {

AccessibleTextBox::AccessibleTextBox(TextBox* box) : box_(box) {}

// Looked up at each call, not stored: Qt keeps the interface and deletes it with the editor, so a
// kept pointer could dangle. Callers must check for null.
QAccessibleInterface* AccessibleTextBox::Inner() const {
    return box_ == nullptr ? nullptr : QAccessible::queryAccessibleInterface(box_->Editor());
}

bool AccessibleTextBox::isValid() const {
    return Inner() != nullptr && Inner()->isValid();
}

QObject* AccessibleTextBox::object() const {
    return box_;
}

QWindow* AccessibleTextBox::window() const {
    return Inner() != nullptr ? Inner()->window() : nullptr;
}

QAccessibleInterface* AccessibleTextBox::parent() const {
    return box_ == nullptr ? nullptr : QAccessible::queryAccessibleInterface(box_->parentWidget());
}

// The editor's scroll bars belong to the field, which screen readers scroll by its caret.
QAccessibleInterface* AccessibleTextBox::child(int) const {
    return nullptr;
}

int AccessibleTextBox::childCount() const {
    return 0;
}

int AccessibleTextBox::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* AccessibleTextBox::childAt(int, int) const {
    return nullptr;
}

QString AccessibleTextBox::text(QAccessible::Text kind) const {
    return Inner() != nullptr ? Inner()->text(kind) : QString();
}

void AccessibleTextBox::setText(QAccessible::Text kind, const QString& text) {
    if (Inner() != nullptr) {
        Inner()->setText(kind, text);
    }
}

QRect AccessibleTextBox::rect() const {
    return Inner() != nullptr ? Inner()->rect() : QRect();
}

QAccessible::Role AccessibleTextBox::role() const {
    return Inner() != nullptr ? Inner()->role() : QAccessible::EditableText;
}

QAccessible::State AccessibleTextBox::state() const {
    if (Inner() == nullptr) {
        QAccessible::State gone;
        gone.invisible = true;
        return gone;
    }
    return Inner()->state();
}

void* AccessibleTextBox::interface_cast(QAccessible::InterfaceType type) {
    return Inner() != nullptr ? Inner()->interface_cast(type) : nullptr;
}

TextBox* TextBoxOfEditor(const QObject* widget) {
    // Being the box's child is not enough, since a box can have other children: the box must also
    // name this very widget as its editor.
    auto* box = widget != nullptr ? qobject_cast<TextBox*>(widget->parent()) : nullptr;
    return box != nullptr && box->Editor() == widget ? box : nullptr;
}

}  // namespace platform
