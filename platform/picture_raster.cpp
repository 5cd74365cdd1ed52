// The pictures as PNG images the build rendered from the SVG sources: each picture at 1, 1.5
// and 2 times its natural size under :/raster/NAME.png, NAME@1.5x.png and NAME@2x.png, each icon
// also square at several sizes under :/raster/NAME-SIZE.png.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <vector>

#include "platform/picture.h"

namespace platform {
namespace {

QString RasterName(const QString& source, const QString& suffix) {
    return QStringLiteral(":/raster/") + QFileInfo(source).completeBaseName() + suffix +
           QStringLiteral(".png");
}

}  // namespace

struct Picture::Drawing {
    std::vector<QImage> scales;  // smallest first
};

Picture::Picture(const QString& source) : drawing_(std::make_unique<Drawing>()) {
    for (const char* suffix : {"", "@1.5x", "@2x"}) {
        QImage image(RasterName(source, QString::fromLatin1(suffix)));
        if (!image.isNull()) {
            drawing_->scales.push_back(std::move(image));
        }
    }
}

Picture::~Picture() = default;

bool Picture::IsValid() const {
    return !drawing_->scales.empty();
}

void Picture::Draw(QPainter& painter, const QRectF& box) const {
    if (!IsValid()) {
        return;
    }
    // The smallest image with at least as many pixels as the box has on this screen, so that
    // scaling only ever shrinks it a little.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double wanted = box.width() * ratio;
    const QImage* chosen = &drawing_->scales.back();
    for (const QImage& image : drawing_->scales) {
        if (image.width() >= wanted) {
            chosen = &image;
            break;
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, *chosen);
    painter.restore();
}

QIcon IconFrom(const QString& source) {
    QIcon icon;
    const QString prefix = QFileInfo(source).completeBaseName() + QStringLiteral("-");
    const QDir raster(QStringLiteral(":/raster"));
    for (const QString& name : raster.entryList({prefix + QStringLiteral("*.png")}, QDir::Files)) {
        bool isSize = false;
        const int size = name.mid(prefix.size()).chopped(4).toInt(&isSize);
        if (isSize) {
            icon.addFile(raster.filePath(name), QSize(size, size));
        }
    }
    return icon;
}

}  // namespace platform
