#pragma once
// Positions and sizes in twips, 1/1440 inch: 15 twips to a pixel at 96 dots per inch. Qt
// scales device-independent pixels on high-density screens, so this is all we convert.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr int TwipsPerPixel = 15;

constexpr int ToPixels(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

inline QRect ToPixels(const Twips& box) {
    return {ToPixels(box.left), ToPixels(box.top), ToPixels(box.width), ToPixels(box.height)};
}

}  // namespace platform
