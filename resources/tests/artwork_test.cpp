// The artwork loads from the Qt resources and draws at the sizes the windows use.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <string>

namespace {

// Fully opaque, since qRgb sets alpha to 255.
constexpr QRgb kPeach = qRgb(255, 224, 192);

QImage render(const QString& path, QSize size) {
    QSvgRenderer renderer(path);
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and those the drawing leaves untouched must read as
    // alpha 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// Share of pixels that are neither transparent nor equal to `ground`.
double inkShare(const QImage& image, QRgb ground) {
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Both sides are raised to full alpha, so a half-transparent pixel in the ground's
            // colour still counts as ground. With qRgba(0, 0, 0, 0) as the ground, the share is
            // that of visible pixels which are not pure black.
            if (qAlpha(p) > 0 && (p | 0xff000000u) != (ground | 0xff000000u))
                ++ink;
        }
    return double(ink) / (double(image.width()) * image.height());
}

// A resource path with the size its SVG must declare as its own.
struct Picture {
    const char* path;
    QSize size;
};

class Artwork : public ::testing::TestWithParam<Picture> {};

TEST_P(Artwork, LoadsAtItsNaturalSize) {
    const Picture& pic = GetParam();
    QSvgRenderer renderer(QString::fromLatin1(pic.path));
    ASSERT_TRUE(renderer.isValid()) << pic.path;
    EXPECT_EQ(renderer.defaultSize(), pic.size) << pic.path;
}

// The size is scaled before rendering, so the logo is drawn as vectors at 939 x 243 for 3x, not
// enlarged from 313 x 81.
TEST_P(Artwork, DrawsSomethingAtOneAndThreeTimes) {
    const Picture& pic = GetParam();
    for (int scale : {1, 3}) {
        const QImage image = render(QString::fromLatin1(pic.path), pic.size * scale);
        EXPECT_GT(inkShare(image, qRgba(0, 0, 0, 0)), 0.2) << pic.path << " at " << scale << "x";
    }
}

// QImageReader finds its decoder among Qt's image format plugins, so this fails when the SVG
// plugin is not there, even if QSvgRenderer reads the same file. With no scaled size set, the
// image comes out at its natural size.
TEST_P(Artwork, LoadsThroughTheImagePlugin) {
    const Picture& pic = GetParam();
    QImageReader reader(QString::fromLatin1(pic.path));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << pic.path << ": " << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), pic.size) << pic.path;
}

INSTANTIATE_TEST_SUITE_P(Resources, Artwork,
                         ::testing::Values(Picture{":/logo.svg", {313, 81}},
                                           Picture{":/encryption.svg", {294, 80}},
                                           Picture{":/computer-scrawl.svg", {100, 100}},
                                           Picture{":/computer-a.svg", {100, 100}},
                                           Picture{":/icon-program.svg", {48, 48}},
                                           Picture{":/icon-second.svg", {48, 48}}),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores. From
                             // ":/computer-a.svg" the + 2 drops ":/", the - 4 below drops ".svg",
                             // and the dash becomes an underscore: computer_a.
                             std::string name = info.param.path + 2;
                             name.resize(name.size() - 4);
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// The word-marks sit on a peach ground that runs to every edge (so they blend into a peach
// window), and the lettering stays clear of the edges.
TEST(WordMarks, PeachGroundAroundUnclippedLettering) {
    for (const Picture& pic :
         {Picture{":/logo.svg", {313, 81}}, Picture{":/encryption.svg", {294, 80}}}) {
        for (int scale : {1, 3}) {
            const QImage image = render(QString::fromLatin1(pic.path), pic.size * scale);
            const int w = image.width(), h = image.height();
            // Two pixels of the natural size, so 6 at 3x: the border checked keeps its proportion
            // to the picture.
            const int margin = 2 * scale;
            int off = 0;
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y)
                    if ((x < margin || x >= w - margin || y < margin || y >= h - margin) &&
                        image.pixel(x, y) != (kPeach | 0xff000000u))
                        ++off;
            // Counted first and checked once, so a broken edge gives one message with a number
            // instead of one for each pixel.
            EXPECT_EQ(off, 0) << pic.path << " at " << scale << "x: edge pixels that are not peach";
            // Measured against peach, the share covers the lettering and its smoothed edges. The
            // logo at 1x has 25353 pixels, so about 5071 to 17747 of them may differ from the
            // ground.
            const double ink = inkShare(image, kPeach);
            EXPECT_GT(ink, 0.2) << pic.path << ": too little lettering";
            EXPECT_LT(ink, 0.7) << pic.path << ": lettering fills the ground";
        }
    }
}

// The two computers are one machine: identical outside the screen, different on it, and free
// standing on a transparent background.
TEST(Computers, SameMachineDifferentScreen) {
    for (int scale : {1, 3}) {
        const QImage scrawl = render(":/computer-scrawl.svg", QSize(100, 100) * scale);
        const QImage letterA = render(":/computer-a.svg", QSize(100, 100) * scale);
        // The screen in the 100 x 100 drawing: columns 22 to 78 and rows 11 to 50. Both SVGs must
        // keep their differences within it, so moving the screen in the artwork means changing
        // these numbers.
        const QRect screen(22 * scale, 11 * scale, 57 * scale, 40 * scale);
        int outsideDiffer = 0, insideDiffer = 0;
        for (int y = 0; y < scrawl.height(); ++y)
            for (int x = 0; x < scrawl.width(); ++x) {
                // Compared exactly, with no tolerance, so even a smoothed edge that spills over
                // the screen's border counts as a difference outside.
                const bool differ = scrawl.pixel(x, y) != letterA.pixel(x, y);
                if (screen.contains(x, y))
                    insideDiffer += differ;
                else
                    outsideDiffer += differ;
            }
        EXPECT_EQ(outsideDiffer, 0) << "at " << scale << "x";
        // At least a twentieth of the screen has to change: more than 114 of 2280 pixels at 1x,
        // more than 1026 of 20520 at 3x.
        EXPECT_GT(insideDiffer, screen.width() * screen.height() / 20) << "at " << scale << "x";
        // One picture is enough here, as the count above requires the other to have the same
        // corner.
        EXPECT_EQ(qAlpha(scrawl.pixel(0, 0)), 0);
    }
}

// The windows take their icons as QIcon; the desktop asks for small sizes.
TEST(Icons, RenderAsWindowIconsAndDifferFromEachOther) {
    for (int size : {16, 32, 48}) {
        const QImage program = QIcon(":/icon-program.svg").pixmap(size, size).toImage();
        const QImage second = QIcon(":/icon-second.svg").pixmap(size, size).toImage();
        // A pixmap from QIcon can be smaller than asked for, and is null when the icon cannot be
        // loaded; the shares below need a real image.
        ASSERT_EQ(program.size(), QSize(size, size));
        ASSERT_EQ(second.size(), QSize(size, size));
        EXPECT_GT(inkShare(program, qRgba(0, 0, 0, 0)), 0.7) << size;
        EXPECT_GT(inkShare(second, qRgba(0, 0, 0, 0)), 0.7) << size;
        EXPECT_NE(program, second) << size;
    }
}

// The PNGs rendered at build time for the desktop's icon theme.
TEST(Icons, ThemePngsHaveTheirSizes) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path =
            QStringLiteral(QUILLMOOR_ICON_DIR "/%1x%1/apps/quillmoor.png").arg(size);
        // arg fills both places marked %1, so 48 gives "/48x48/apps/quillmoor.png" under
        // QUILLMOOR_ICON_DIR, which has to be a string literal to join the format. A missing file
        // gives a null image.
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.size(), QSize(size, size)) << path.toStdString();
        EXPECT_GT(inkShare(image, qRgba(0, 0, 0, 0)), 0.7) << path.toStdString();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform when constructed.
    // Offscreen lets the tests run without a display; a platform already chosen in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QIcon::pixmap needs a living QGuiApplication, so it stays on the stack until the tests have
    // run.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
