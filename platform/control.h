#pragma once
// What every control shares: its place in its container, and where it stands in the stack.

#include <QWidget>

#include "platform/geometry.h"

namespace platform {

void Place(QWidget& control, const Twips& box);

// Labels, images and shapes are drawn on their container's surface: beneath every control that
// is a window of its own (panels, buttons, text boxes), and among themselves in the order made.
void StackAsGraphical(QWidget& control);

// Puts a control above every sibling made after it, which are otherwise drawn over it.
void BringToFront(QWidget& control);

// Puts a control beneath every sibling, panels and graphical controls included.
void SendToBack(QWidget& control);

// Whether the user can see the control: it and its containers are shown, and no control above it
// in the stack hides the whole of it. Hidden working fields kept under a panel are not seen.
bool IsSeen(const QWidget& control);

}  // namespace platform
