// quillmoor-render-artwork: renders the SVG sources into the PNG images and icons a build
// without SVG support embeds (the Windows build): each picture at 1, 1.5 and 2 times its natural
// size (NAME.png, NAME@1.5x.png, NAME@2x.png); each icon (a source named icon-*) also square at
// each of SIZES (NAME-SIZE.png) and as one Windows icon file with all of them (NAME.ico).
//
//   quillmoor-render-artwork OUTDIR SIZES IN.svg...     (SIZES: 16,32,48,256)
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QImage Render(QSvgRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void Append16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void Append32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// An icon directory whose entries are PNG images, as Windows reads them since Vista.
QByteArray Ico(const std::vector<std::pair<int, QByteArray>>& images) {
    QByteArray out;
    Append16(out, 0);
    Append16(out, 1);
    Append16(out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (const auto& [size, png] : images) {
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(0));  // no palette
        out.append(char(0));
        Append16(out, 1);   // planes
        Append16(out, 32);  // bits per pixel
        Append32(out, quint32(png.size()));
        Append32(out, offset);
        offset += quint32(png.size());
    }
    for (const auto& image : images) {
        out.append(image.second);
    }
    return out;
}

bool RenderOne(const QString& source, const QDir& out, const std::vector<int>& iconSizes) {
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read SVG '%s'\n", qPrintable(source));
        return false;
    }
    const QString name = QFileInfo(source).completeBaseName();
    const QSize natural = renderer.defaultSize();
    for (const auto& [scale, suffix] : {std::pair{1.0, ""}, {1.5, "@1.5x"}, {2.0, "@2x"}}) {
        const QString path = out.filePath(name + QLatin1String(suffix) + ".png");
        if (!Write(path, Png(Render(renderer, (QSizeF(natural) * scale).toSize())))) {
            return false;
        }
    }
    if (!name.startsWith("icon-")) {
        return true;
    }
    std::vector<std::pair<int, QByteArray>> icons;
    for (const int size : iconSizes) {
        icons.emplace_back(size, Png(Render(renderer, QSize(size, size))));
        if (!Write(out.filePath(QString("%1-%2.png").arg(name).arg(size)), icons.back().second)) {
            return false;
        }
    }
    return Write(out.filePath(name + ".ico"), Ico(icons));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZES IN.svg...\n", argv[0]);
        return 2;
    }
    const QDir out(args[1]);
    std::vector<int> sizes;
    for (const QString& size : args[2].split(',')) {
        const int value = size.toInt();
        if (value < 1 || value > 256) {
            std::fprintf(stderr, "bad icon size '%s'\n", qPrintable(size));
            return 2;
        }
        sizes.push_back(value);
    }
    if (!QDir().mkpath(out.path())) {
        return 1;
    }
    for (const QString& source : args.mid(3)) {
        if (!RenderOne(source, out, sizes)) {
            return 1;
        }
    }
    return 0;
}
