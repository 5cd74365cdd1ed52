/*
 * Fits a window by running the same arithmetic once across and once down. Each run first shortens
 * the inside to what the frame leaves of the area, then holds the outer start within it.
 */
#include "platform/screen_fit.h"

#include <algorithm>

namespace platform {
namespace {

// One direction: the start and length of the inside, the frame's two sides, and the area.
struct Span {
    int start;
    int inside;
};

Span FitAlong(Span wanted, int before, int after, int areaStart, int areaLength) {
    const int inside = std::max(1, std::min(wanted.inside, areaLength - before - after));
    const int outer = inside + before + after;
    // The area's start wins last: with area 0 to 1000 and frame sides of 8, an inside of 300
    // wanted at 900 starts at 684.
    const int start = std::max(areaStart, std::min(wanted.start, areaStart + areaLength - outer));
    return {start, inside};
}

}  // namespace

WindowPlace FitOnScreen(const WindowPlace& wanted, const QMargins& frame, const QRect& available) {
    const Span across = FitAlong({wanted.frameTopLeft.x(), wanted.inside.width()}, frame.left(),
                                 frame.right(), available.left(), available.width());
    const Span down = FitAlong({wanted.frameTopLeft.y(), wanted.inside.height()}, frame.top(),
                               frame.bottom(), available.top(), available.height());
    return {{across.start, down.start}, {across.inside, down.inside}};
}

}  // namespace platform
