#include "platform/control.h"

namespace platform {
namespace {
constexpr const char* kGraphical = "quillmoorGraphical";
}

void Place(QWidget& control, const Twips& box) {
    control.setGeometry(ToPixels(box));
}

void StackAsGraphical(QWidget& control) {
    control.setProperty(kGraphical, true);
    QWidget* container = control.parentWidget();
    if (container == nullptr) {
        return;
    }
    // children() runs from the bottom of the stack to the top.
    for (QObject* child : container->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling != nullptr && sibling != &control && !sibling->property(kGraphical).toBool()) {
            control.stackUnder(sibling);
            return;
        }
    }
}

void BringToFront(QWidget& control) {
    control.raise();
}

void SendToBack(QWidget& control) {
    control.lower();
}

namespace {

// children() runs from the bottom of the stack to the top, so the siblings above a control
// come after it. A sibling not hidden counts while its window is still being shown, when the
// controls come up from the bottom one by one.
bool CoveredBySibling(const QWidget& control, const QRect& box) {
    const QObjectList& siblings = control.parentWidget()->children();
    for (qsizetype i = siblings.indexOf(&control) + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
        if (sibling != nullptr && !sibling->isWindow() && !sibling->isHidden() &&
            sibling->geometry().contains(box)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsSeen(const QWidget& control) {
    if (!control.isVisible()) {
        return false;
    }
    // The part still in sight, in the coordinates of the container reached so far.
    QRect box = control.geometry();
    for (const QWidget* level = &control; !level->isWindow(); level = level->parentWidget()) {
        if (CoveredBySibling(*level, box)) {
            return false;
        }
        const QWidget* container = level->parentWidget();
        // A window smaller than its content scrolls it: a control out of sight there is still
        // one the user reaches.
        if (container->isWindow()) {
            break;
        }
        box = box.intersected(container->rect());
        if (box.isEmpty()) {
            return false;
        }
        box.translate(container->pos());
    }
    return true;
}

}  // namespace platform
