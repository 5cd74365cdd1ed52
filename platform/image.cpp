#include "platform/image.h"

#include <QPainter>
#include <QSvgRenderer>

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
    // Rendered from the vector source at the box's size, so it is sharp on any screen.
    if (!renderer_) {
        renderer_ = std::make_unique<QSvgRenderer>(picture_);
    }
    if (renderer_->isValid()) {
        renderer_->render(&painter, inside);
    }
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace platform
