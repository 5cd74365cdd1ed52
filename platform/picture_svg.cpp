/*
 * Keeps one SVG renderer per picture, loaded once by the constructor and then shared by the
 * validity check and each drawing.
 */
#include <QPainter>
#include <QSvgRenderer>

#include "platform/picture.h"

namespace platform {

struct Picture::Drawing {
    QSvgRenderer renderer;
};

Picture::Picture(const QString& source) : drawing_(std::make_unique<Drawing>()) {
    drawing_->renderer.load(source);
}

// Defined here because the unique_ptr needs the complete Drawing to delete it.
Picture::~Picture() = default;

bool Picture::IsValid() const {
    return drawing_->renderer.isValid();
}

void Picture::Draw(QPainter& painter, const QRectF& box) const {
    drawing_->renderer.render(&painter, box);
}

QIcon IconFrom(const QString& source) {
    return QIcon(source);
}

}  // namespace platform
