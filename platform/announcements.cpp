/*
 * Stands as the program's update handler between Qt's accessibility events and their delivery.
 * Announce takes each event: one from a text box's editor is rebuilt as the box's and sent through
 * again, one about something unseen is dropped, one from a password entry has its text replaced by
 * stars, and the rest go on as they are. Delivery takes the handler out and puts it back around
 * Qt's own call.
 */
#include "platform/announcements.h"

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/accessible_text_box.h"
#include "platform/control.h"
#include "platform/text_box.h"

namespace platform {
namespace {

// The entries echo every character as "*".
QString Shown(const QString& typed) {
    // One star for each UTF-16 unit keeps lengths and offsets true: "abc" inserted at 2 is told as
    // "***" at 2.
    return QString(typed.size(), u'*');
}

bool FromPasswordEntry(QAccessibleEvent* event) {
    QAccessibleInterface* entry = event->accessibleInterface();
    return entry != nullptr && entry->state().passwordEdit;
}

// A control the user sees, a window, or a control just taken out of sight, so that readers
// forget it; never one that stays hidden or lies under another control.
bool AboutWhatIsSeen(QAccessibleEvent* event) {
    // An object that is no widget gives null here and is let through, since its visibility cannot
    // be asked.
    auto* widget = qobject_cast<QWidget*>(event->object());
    if (widget == nullptr || widget->isWindow() || IsSeen(*widget)) {
        return true;
    }
    // isHidden is true of a widget hidden itself, not of one that vanished along with its parent.
    // Hiding a panel is thus told for the panel, not again for each control in it, and closing a
    // window tells nothing of its controls.
    return event->type() == QAccessible::ObjectHide && widget->isHidden() &&
           widget->window()->isVisible();
}

void Announce(QAccessibleEvent* event);

// Qt's own delivery runs while no handler is installed.
void Deliver(QAccessibleEvent* event) {
    // With the handler still in place, updateAccessibility would call Announce again, without end.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Announce);
}

// Runs only after FromPasswordEntry has said yes, so the interface is not null. The events are
// built anew because the original still holds the typed text.
void DeliverAsShown(QAccessibleEvent* event) {
    QAccessibleInterface* entry = event->accessibleInterface();
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* typed = static_cast<QAccessibleTextInsertEvent*>(event);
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
        // Caret and selection events carry offsets and no text, so they need no stars.
        default:
            Deliver(event);
    }
}

// The same event told of another object: screen readers know a text box's editor by the box.
std::unique_ptr<QAccessibleEvent> Retold(QAccessibleEvent* event, QAccessibleInterface* as) {
    // Each kind keeps its data in its own class, and receivers cast by the type. A plain event
    // with such a type would lose the data and break that cast, so a kind with data of its own
    // needs a case here; the default suits those with none.
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* told = static_cast<QAccessibleTextInsertEvent*>(event);
            return std::make_unique<QAccessibleTextInsertEvent>(as, told->changePosition(),
                                                                told->textInserted());
        }
        case QAccessible::TextRemoved: {
            const auto* told = static_cast<QAccessibleTextRemoveEvent*>(event);
            return std::make_unique<QAccessibleTextRemoveEvent>(as, told->changePosition(),
                                                                told->textRemoved());
        }
        case QAccessible::TextUpdated: {
            const auto* told = static_cast<QAccessibleTextUpdateEvent*>(event);
            return std::make_unique<QAccessibleTextUpdateEvent>(
                as, told->changePosition(), told->textRemoved(), told->textInserted());
        }
        case QAccessible::TextCaretMoved: {
            const auto* told = static_cast<QAccessibleTextCursorEvent*>(event);
            return std::make_unique<QAccessibleTextCursorEvent>(as, told->cursorPosition());
        }
        case QAccessible::TextSelectionChanged: {
            const auto* told = static_cast<QAccessibleTextSelectionEvent*>(event);
            return std::make_unique<QAccessibleTextSelectionEvent>(as, told->selectionStart(),
                                                                   told->selectionEnd());
        }
        case QAccessible::StateChanged: {
            // These flags say which states changed, not their new values, which a receiver reads
            // from the interface: here, the box's.
            const auto* told = static_cast<QAccessibleStateChangeEvent*>(event);
            return std::make_unique<QAccessibleStateChangeEvent>(as, told->changedStates());
        }
        case QAccessible::ValueChanged: {
            const auto* told = static_cast<QAccessibleValueChangeEvent*>(event);
            return std::make_unique<QAccessibleValueChangeEvent>(as, told->value());
        }
        default:
            return std::make_unique<QAccessibleEvent>(as, event->type());
    }
}

void Announce(QAccessibleEvent* event) {
    // This comes first so that the checks below judge the box. The retold event names the box,
    // which is not its own editor, so the second pass goes on to those checks. The box answers
    // with its editor's state, so a password field is still recognised.
    if (TextBox* box = TextBoxOfEditor(event->object())) {
        if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(box)) {
            Announce(Retold(event, field).get());
        }
        // Reached also when the box has no interface: the event is then dropped, not told under
        // the editor's name.
        return;
    }
    if (!AboutWhatIsSeen(event)) {
        return;
    }
    if (FromPasswordEntry(event)) {
        DeliverAsShown(event);
        return;
    }
    Deliver(event);
}

}  // namespace

void FilterAnnouncements() {
    // Qt holds a single handler, so this one displaces any set earlier and does not call it.
    QAccessible::installUpdateHandler(Announce);
}

}  // namespace platform
