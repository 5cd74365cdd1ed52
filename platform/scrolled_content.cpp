/*
 * Scrolls a window by moving its child widgets, not by painting at an offset. Update decides which
 * bars are needed and sets their ranges; from then on a bar's value is what drives the scrolling,
 * whether the user, the wheel or EnsureVisible changed it, and its signal leads to ScrollTo.
 * offset_ records how far the children have been moved so far, so each move is only the
 * difference.
 */
#include "platform/scrolled_content.h"

#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

namespace platform {

ScrolledContent::ScrolledContent(QWidget& window, QSize content)
    : QObject(&window), window_(window), content_(content) {}

// Made only when first needed, so that a window that fits has none; made last, they lie over
// every control.
QScrollBar& ScrolledContent::Bar(QScrollBar*& bar, Qt::Orientation orientation) {
    // The caller's pointer is passed by reference, so the new bar is stored in across_ or down_
    // itself.
    if (bar == nullptr) {
        bar = new QScrollBar(orientation, &window_);
        // Clicking a bar leaves the keyboard focus with the control that has it.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setAccessibleName(orientation == Qt::Horizontal ? tr("Scroll across")
                                                             : tr("Scroll down"));
        connect(bar, &QScrollBar::valueChanged, this, [this, orientation](int value) {
            ScrollTo(orientation == Qt::Horizontal ? QPoint(value, offset_.y())
                                                   : QPoint(offset_.x(), value));
        });
    }
    bar->raise();
    return *bar;
}

void ScrolledContent::Update() {
    const int thickness = window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize view = window_.size();
    bool acrossNeeded = content_.width() > view.width();
    bool downNeeded = content_.height() > view.height();
    // Each bar takes room from the other direction, which may then need one too.
    for (int pass = 0; pass < 2; ++pass) {
        // With bars 16 thick, content 290 by 210 in a window 300 by 200 first needs only the bar
        // down. That leaves a width of 284, so the bar across is needed too, and the second pass
        // takes its height off the view as well.
        view = window_.size() - QSize(downNeeded ? thickness : 0, acrossNeeded ? thickness : 0);
        acrossNeeded = content_.width() > view.width();
        downNeeded = content_.height() > view.height();
    }
    // Once a bar exists this exit is closed, because a bar no longer needed must still be reset
    // and hidden.
    if (!acrossNeeded && !downNeeded && across_ == nullptr && down_ == nullptr) {
        return;
    }
    const auto place = [&](QScrollBar*& bar, Qt::Orientation orientation, bool needed, int range,
                           const QRect& where, int page) {
        if (!needed) {
            if (bar != nullptr) {
                // Going back to 0 before hiding brings the content back through the bar's signal;
                // otherwise it would stay shifted with no means to scroll it.
                bar->setValue(0);
                bar->hide();
            }
            return;
        }
        QScrollBar& shown = Bar(bar, orientation);
        shown.setGeometry(where);
        // A range smaller than before pulls the value in, which already scrolls the content.
        shown.setRange(0, range);
        shown.setPageStep(page);
        shown.setSingleStep(std::max(1, page / 20));
        shown.show();
    };
    place(across_, Qt::Horizontal, acrossNeeded, content_.width() - view.width(),
          QRect(0, view.height(), view.width(), thickness), view.width());
    place(down_, Qt::Vertical, downNeeded, content_.height() - view.height(),
          QRect(view.width(), 0, thickness, view.height()), view.height());
    // Does nothing where the bars' signals have moved the content already.
    ScrollTo({across_ != nullptr && acrossNeeded ? across_->value() : 0,
              down_ != nullptr && downNeeded ? down_->value() : 0});
}

void ScrolledContent::ScrollTo(QPoint offset) {
    const QPoint moved = offset - offset_;
    if (moved.isNull()) {
        return;
    }
    offset_ = offset;
    for (QObject* child : window_.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Child windows such as dialogs have screen positions of their own, and the bars must stay
        // at the edges.
        if (control != nullptr && !control->isWindow() && control != across_ && control != down_) {
            control->move(control->pos() - moved);
        }
    }
}

void ScrolledContent::EnsureVisible(const QWidget& control) {
    EnsureVisible(QRect(control.mapTo(&window_, QPoint(0, 0)), control.size()));
}

void ScrolledContent::EnsureVisible(const QRect& box) {
    const auto along = [](QScrollBar* bar, int start, int length) {
        // A bar also counts as invisible while the window itself is hidden, so nothing scrolls
        // then.
        if (bar == nullptr || !bar->isVisible()) {
            return;
        }
        const int page = bar->pageStep();
        const int value = bar->value();
        // The box's start, in the content, and the part of it that fits the view.
        const int from = start + value;
        // A box longer than the view counts only up to one page, so its start is what shows. For a
        // page of 200 at value 50, a box at 230 of length 30 runs from 280 to 310 in the content,
        // and the bar goes to 110.
        const int to = from + std::min(length, page);
        if (from < value) {
            bar->setValue(from);
        } else if (to > value + page) {
            bar->setValue(to - page);
        }
    };
    along(across_, box.left(), box.width());
    along(down_, box.top(), box.height());
}

bool ScrolledContent::Wheel(const QWheelEvent& event) {
    QScrollBar* bar = down_ != nullptr && down_->isVisible() ? down_ : across_;
    if (bar == nullptr || !bar->isVisible()) {
        return false;
    }
    // One notch of a common wheel is 120, positive away from the user, hence the subtraction
    // below. With a page of 400 the single step is 20, so a notch moves 60 pixels.
    const int steps = event.angleDelta().y() / 120;
    bar->setValue(bar->value() - steps * bar->singleStep() * 3);
    return true;
}

}  // namespace platform
