/*
 * An event filter on the application turns Shift+F10 into a context menu event for the focused
 * widget. That event, like one from the Menu key, passes through the same filter, which delivers
 * it itself with fromKeyboard_ set; a menu shown during that delivery gets its first usable item
 * made active.
 */
#include "platform/context_menu_key.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace platform {
namespace {

bool IsShiftF10(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    // The keypad flag is ignored, but a further modifier such as Ctrl rules the key out.
    return key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

// Where the Menu key opens it: at the caret, or amid the control when it has none.
QPoint MenuPlace(QWidget& control) {
    const QRect caret = control.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // A caret scrolled out of the control's own area counts as none.
    return caret.isValid() && control.rect().contains(caret.center()) ? caret.center()
                                                                      : control.rect().center();
}

bool IsFromKeyboard(const QEvent& event) {
    return event.type() == QEvent::ContextMenu &&
           static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
}

void StartOnFirstUsableItem(QMenu& menu) {
    for (QAction* item : menu.actions()) {
        if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
            menu.setActiveAction(item);
            return;
        }
    }
}

class ContextMenuKey : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The menu shows while the event is handled: handled here, so that only a menu shown
        // meanwhile counts as opened from the keyboard.
        if (IsFromKeyboard(*event) && !fromKeyboard_) {
            fromKeyboard_ = true;
            QApplication::sendEvent(watched, event);
            fromKeyboard_ = false;
            // The widget has had the event by now, so true keeps Qt from delivering it again.
            return true;
        }
        if (fromKeyboard_ && event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                StartOnFirstUsableItem(*menu);
            }
            return false;
        }
        QWidget* focus = QApplication::focusWidget();
        // The filter sees events for every object in the program; only the focused widget's key
        // press counts.
        if (focus == nullptr || watched != focus || !IsShiftF10(*event)) {
            return false;
        }
        const QPoint place = MenuPlace(*focus);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, place, focus->mapToGlobal(place));
        QApplication::sendEvent(focus, &menu);
        return true;
    }

  private:
    bool fromKeyboard_ = false;
};

}  // namespace

void InstallContextMenuKey() {
    // The static makes later calls harmless: one filter is installed, and qApp owns it.
    static ContextMenuKey* const filter = [] {
        auto* installed = new ContextMenuKey(qApp);
        qApp->installEventFilter(installed);
        return installed;
    }();
    (void)filter;
}

}  // namespace platform
