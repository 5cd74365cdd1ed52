/*
 * Draws nested rings from the box's edge inwards, one per unit of width, so a width of zero draws
 * nothing; the painter is left with the last pen set here.
 */
#include "platform/bevel.h"

namespace platform {

void DrawBevel(QPainter& painter, QRect box, BevelDirection direction, int width) {
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const QColor& topLeft = direction == BevelDirection::Raised ? light : dark;
    const QColor& bottomRight = direction == BevelDirection::Raised ? dark : light;
    for (int i = 0; i < width; ++i) {
        const QRect ring = box.adjusted(i, i, -i - 1, -i - 1);
        painter.setPen(topLeft);
        painter.drawLine(ring.topLeft(), ring.topRight());
        painter.drawLine(ring.topLeft(), ring.bottomLeft());
        // Drawn second, so the two corners both pairs share take this colour.
        painter.setPen(bottomRight);
        painter.drawLine(ring.bottomLeft(), ring.bottomRight());
        painter.drawLine(ring.topRight(), ring.bottomRight());
    }
}

}  // namespace platform
