/*
 * Paints a rectangle that lets the mouse through to what lies beneath it. The fill goes first and
 * the border over its edge; either may be absent.
 */
#include "platform/shape.h"

#include <QPainter>

#include "platform/control.h"
#include "platform/look.h"

namespace platform {

Shape::Shape(QWidget* container, const Twips& box, const ShapeLook& look)
    : QWidget(container), look_(look) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Place(*this, box);
    StackAsGraphical(*this);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (look_.fill) {
        painter.fillRect(rect(), QColor(FromBgr(*look_.fill)));
    }
    if (look_.border) {
        // The border lies inside the box, as thick as asked.
        const int width = look_.borderWidth;
        QPen pen{QColor(FromBgr(*look_.border))};
        pen.setWidth(width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The pen is centred on its line, so the line moves inwards by half the width. A width of
        // 3 gives an inset of 1 and takes 2 off the far sides; a width of 2 takes 1 off each.
        const int inset = width / 2;
        painter.drawRect(rect().adjusted(inset, inset, -inset - (width % 2 == 0 ? 0 : 1),
                                         -inset - (width % 2 == 0 ? 0 : 1)));
    }
}

}  // namespace platform
