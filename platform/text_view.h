#pragma once
// A read-only view of a long text that keeps no copy of it: it shares the caller's QString,
// indexes where its display lines start, and lays out only the lines on screen. A copy taken
// from it is exactly the selected part of the text, line breaks and control characters
// included, whatever the screen shows for them.
//
// The caret moves and selects from the keyboard as in an editor; while the view has the focus
// it shows the caret and a focus frame. Screen readers read it through its accessible text
// interface (platform/accessible_text_view.h).

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QString>

#include "platform/display_lines.h"

class QPainter;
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

    // Offsets into the text; the selection runs from the anchor to the caret.
    qsizetype CursorPosition() const { return cursor_; }
    qsizetype Anchor() const { return anchor_; }
    // Both ends kept inside the text and off the middle of a CR LF; the caret is scrolled into
    // view.
    void SetSelection(qsizetype anchor, qsizetype cursor);

    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
        bool operator==(const Span&) const = default;
    };
    // The row on screen that holds offset, without its line break.
    Span RowAround(qsizetype offset) const;
    // The display line that holds offset, without its line break.
    Span LineAround(qsizetype offset) const;
    // The word, or the run of spaces or the sign, that holds offset, within its display line.
    Span WordAround(qsizetype offset) const;
    // Where the character at offset stands in the viewport; empty when it is not on screen.
    QRect CharacterRect(qsizetype offset) const;
    // The offset under a point of the viewport, or -1 when the point is outside it.
    qsizetype OffsetAtPoint(QPoint point) const;
    void ScrollToOffset(qsizetype offset);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // The first row on screen: a row of a display line wrapped at the view's width.
    struct Position {
        qsizetype line = 0;
        int row = 0;
        auto operator<=>(const Position&) const = default;
    };

    void LayOut(qsizetype line, QTextLayout& layout) const;
    void DrawCaret(QPainter& painter, const QTextLayout& layout, QPointF origin,
                   int position) const;
    int RowsOf(qsizetype line) const;
    template <typename Visit>
    void ForEachVisibleLine(Visit visit) const;
    qsizetype OffsetAt(QPoint point) const;
    void ScrollRows(int rows);
    void ScrollTo(Position top);
    void UpdateScrollRange();
    Position LastPageTop() const;
    int RowsPerPage() const;
    bool HasSelection() const { return anchor_ != cursor_; }

    // Caret movement.
    bool CaretKey(QKeyEvent* event);
    qsizetype KeyTarget(int key, bool word);
    void MoveCursor(qsizetype to, bool select);
    void CaretChanged();
    void EnsureCursorVisible();
    qsizetype LineOf(qsizetype offset) const;
    qsizetype KeptInText(qsizetype offset) const;
    Position RowOf(qsizetype offset) const;
    Position Moved(Position from, int rows) const;
    qsizetype OffsetInRow(Position row, qreal x) const;
    qreal CaretX() const;
    qsizetype PreviousPosition(qsizetype offset, bool word) const;
    qsizetype NextPosition(qsizetype offset, bool word) const;
    qsizetype RowsAway(int rows);
    Span WholeLineAround(qsizetype offset) const;

    QString text_;
    DisplayLines lines_;
    Position top_;
    Position lastPageTop_;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
    qreal goalX_ = -1;  // where Up and Down aim, kept across short lines; -1 when unset
    int wheelRemainder_ = 0;
    QElapsedTimer sinceDoubleClick_;
};

}  // namespace platform
