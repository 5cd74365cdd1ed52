#pragma once
// A read-only view of a long text that keeps no copy of it: it shares the caller's QString,
// indexes where its display lines start, and lays out only the lines on screen. A copy taken
// from it is exactly the selected part of the text, line breaks and control characters
// included, whatever the screen shows for them.

#include <QAbstractScrollArea>
#include <QString>

#include "platform/display_lines.h"

class QTextLayout;

namespace platform {

class TextView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TextView(QWidget* parent);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }

    qsizetype DisplayLineCount() const { return lines_.Count(); }
    QString DisplayLine(qsizetype line) const;
    qsizetype FirstVisibleLine() const { return top_.line; }

    void SelectAll();
    void Copy() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // The first row on screen: a row of a display line wrapped at the view's width.
    struct Position {
        qsizetype line = 0;
        int row = 0;
        auto operator<=>(const Position&) const = default;
    };

    void LayOut(qsizetype line, QTextLayout& layout) const;
    int RowsOf(qsizetype line) const;
    template <typename Visit>
    void ForEachVisibleLine(Visit visit) const;
    qsizetype OffsetAt(QPoint point) const;
    bool ScrollKey(QKeyEvent* event);
    void ScrollRows(int rows);
    void ScrollTo(Position top);
    void UpdateScrollRange();
    Position LastPageTop() const;
    int RowsPerPage() const;
    bool HasSelection() const { return anchor_ != cursor_; }

    QString text_;
    DisplayLines lines_;
    Position top_;
    Position lastPageTop_;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
    int wheelRemainder_ = 0;
};

}  // namespace platform
