/*
 * Paints the picture one pixel in from the edge, then the border, even without a valid picture.
 */
#include "platform/image.h"

#include <QPainter>

#include "platform/control.h"

namespace platform {

Image::Image(QWidget* container, const Twips& box, const QString& picture)
    : QWidget(container), picture_(picture) {
    Place(*this, box);
    StackAsGraphical(*this);
}

Image::~Image() = default;

void Image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (!drawing_) {
        drawing_ = std::make_unique<platform::Picture>(picture_);
    }
    if (drawing_->IsValid()) {
        drawing_->Draw(painter, inside);
    }
    painter.setPen(Qt::black);
    // A one-pixel pen reaches one pixel past the rectangle's size; unreduced, the right and bottom
    // lines would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace platform
