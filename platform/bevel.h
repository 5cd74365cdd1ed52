#pragma once
// The raised or sunken bevel of the classic 3D controls.

#include <QPainter>
#include <QRect>

namespace platform {

enum class BevelDirection { Raised, Inset };

void DrawBevel(QPainter& painter, QRect box, BevelDirection direction, int width);

}  // namespace platform
