/*
 * Replaces typed text with asterisks in the accessibility events of password entries. Once
 * installed, the handler receives Qt's updates, rebuilds insert, remove and update events with
 * masked text, drops value changes, and passes other events on as they came. Delivery takes the
 * handler out for the length of the call, then puts it back.
 */
#include "platform/password_announcements.h"

#include <QAccessible>
#include <QString>

namespace platform {
namespace {

// The entries echo every character as "*".
QString Shown(const QString& typed) {
    return QString(typed.size(), u'*');
}

bool FromPasswordEntry(QAccessibleEvent* event) {
    // An event without an interface counts as not from a password entry and is delivered
    // unchanged.
    QAccessibleInterface* entry = event->accessibleInterface();
    return entry != nullptr && entry->state().passwordEdit;
}

void Announce(QAccessibleEvent* event);

// Qt's own delivery runs while no handler is installed.
void Deliver(QAccessibleEvent* event) {
    // With the handler still installed, updateAccessibility would call Announce again without end;
    // putting it back keeps later events masked.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Announce);
}

void Announce(QAccessibleEvent* event) {
    if (!FromPasswordEntry(event)) {
        Deliver(event);
        return;
    }
    QAccessibleInterface* entry = event->accessibleInterface();
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* typed = static_cast<QAccessibleTextInsertEvent*>(event);
            // Position and length stay true: three characters typed at position 2 are announced as
            // "***" at 2.
            QAccessibleTextInsertEvent shown(entry, typed->changePosition(),
                                             Shown(typed->textInserted()));
            Deliver(&shown);
            return;
        }
        case QAccessible::TextRemoved: {
            const auto* typed = static_cast<QAccessibleTextRemoveEvent*>(event);
            QAccessibleTextRemoveEvent shown(entry, typed->changePosition(),
                                             Shown(typed->textRemoved()));
            Deliver(&shown);
            return;
        }
        case QAccessible::TextUpdated: {
            const auto* typed = static_cast<QAccessibleTextUpdateEvent*>(event);
            QAccessibleTextUpdateEvent shown(entry, typed->changePosition(),
                                             Shown(typed->textRemoved()),
                                             Shown(typed->textInserted()));
            Deliver(&shown);
            return;
        }
        case QAccessible::ValueChanged:
            return;  // the value of an entry is its text
        default:
            Deliver(event);
    }
}

}  // namespace

void MaskPasswordAnnouncements() {
    QAccessible::installUpdateHandler(Announce);
}

}  // namespace platform
