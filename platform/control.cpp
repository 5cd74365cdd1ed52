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

}  // namespace platform
