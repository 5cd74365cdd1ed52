#pragma once
// A window's content that is larger than the window: on a small or scaled screen the window is
// made smaller than its design, and scroll bars along its edges move the content under it
// rather than cutting it off. The controls keep their places relative to one another; the
// control that takes the focus is scrolled into sight.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace platform {

class ScrolledContent : public QObject {
    Q_OBJECT
  public:
    ScrolledContent(QWidget& window, QSize content);

    // After the window's inside changed size.
    void Update();
    void EnsureVisible(const QWidget& control);
    // A box in the window's coordinates, such as a caret.
    void EnsureVisible(const QRect& box);
    // Whether the wheel scrolled the content.
    bool Wheel(const QWheelEvent& event);

  private:
    QScrollBar& Bar(QScrollBar*& bar, Qt::Orientation orientation);
    void ScrollTo(QPoint offset);

    QWidget& window_;
    QSize content_;
    QScrollBar* across_ = nullptr;
    QScrollBar* down_ = nullptr;
    QPoint offset_;
};

}  // namespace platform
