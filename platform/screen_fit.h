#pragma once
// Where a window goes so that the whole of it, frame included, lies on the screen's available
// area: moved up and left as far as it must and no further, and made smaller only where the
// area is smaller than the window, in which case its content scrolls (platform/scrolled_content.h).

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

struct WindowPlace {
    QPoint frameTopLeft;
    QSize inside;  // the window without its frame
};

[[nodiscard]] WindowPlace FitOnScreen(const WindowPlace& wanted, const QMargins& frame,
                                      const QRect& available);

}  // namespace platform
