#pragma once
// What the read-only view and the editor of long texts share: the value held once with an index
// of its display lines, the rows laid out only while they are on screen, the selection painted
// over them, scrolling by rows, and the caret's moves by character and word. The view
// (platform/text_view.h) and the editor (platform/text_editor.h) add their own keys, mouse and
// menu.

#include <QAbstractScrollArea>
#include <QString>
#include <QTextLayout>
#include <optional>

#include "platform/display_lines.h"

class QPainter;
class QTextLayout;

namespace platform {

// The layout of one display line. Its copy of the line, which may be part of a secret, is
// wiped when it goes.
class LineLayout final : public QTextLayout {
  public:
    LineLayout() = default;
    ~LineLayout();
    LineLayout(const LineLayout&) = delete;
    LineLayout& operator=(const LineLayout&) = delete;
};

class TextArea : public QAbstractScrollArea {
    Q_OBJECT
  public:
    const QString& Text() const { return text_; }

    // Display lines: what a line ends with (a break, or a fold) is not part of it.
    qsizetype DisplayLineCount() const { return lines_.Count(); }
    QString DisplayLine(qsizetype line) const;

    // Offsets into the text; the selection runs from the anchor to the caret.
    qsizetype CursorPosition() const { return cursor_; }
    qsizetype Anchor() const { return anchor_; }
    bool HasSelection() const { return anchor_ != cursor_; }
    qsizetype SelectionStart() const { return std::min(anchor_, cursor_); }
    qsizetype SelectionEnd() const { return std::max(anchor_, cursor_); }
    // The caret is scrolled into view.
    virtual void SetSelection(qsizetype anchor, qsizetype caret) = 0;
    void Copy() const;

    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
        bool operator==(const Span&) const = default;
    };
    // In the viewport's coordinates; an empty rectangle when the offset is off screen.
    virtual QRect CharacterRect(qsizetype offset) const = 0;
    // The offset under a point of the viewport, or -1 when the point is outside it.
    qsizetype OffsetAtPoint(QPoint point) const;
    // The word, or the run of spaces or the sign, that holds offset (inside the text), within
    // its display line.
    Span WordAt(qsizetype offset) const;

  protected:
    explicit TextArea(QWidget* parent);

    // A row of a display line wrapped at the area's width.
    struct Position {
        qsizetype line = 0;
        int row = 0;
        auto operator<=>(const Position&) const = default;
    };

    // Takes a new value from the program, with the caret and the view at its start; returns the
    // value it had.
    QString PutText(const QString& text);

    // What a line shows besides its own characters, set on the layout before it is laid out.
    virtual void AddToLine(qsizetype line, QTextLayout& layout) const;
    virtual bool CaretShown() const = 0;
    // position is the caret's place in the line's own characters.
    virtual void DrawCaret(QPainter& painter, const QTextLayout& layout, QPointF origin,
                           int position) const = 0;
    // The mouse, its left button down, is over offset.
    virtual void DragTo(qsizetype offset) = 0;

    void LayOut(qsizetype line, QTextLayout& layout) const;
    int RowsOf(qsizetype line) const;
    // Where the character at offset stands in the viewport: from the caret's place before it to
    // the caret's place after it, so right to left when the text runs so.
    std::optional<QRectF> CharacterBox(qsizetype offset) const;
    qsizetype OffsetAt(QPoint point) const;

    Position RowOf(qsizetype offset) const;
    Position Moved(Position from, int rows) const { return MovedAsFar(from, rows); }
    // Leaves in rows those it could not move past the first or the last row.
    Position MovedAsFar(Position from, int& rows) const;
    qsizetype NextPosition(qsizetype offset, bool word) const;
    qsizetype PreviousPosition(qsizetype offset, bool word) const;
    qreal CaretX(qsizetype offset) const;

    void ScrollRows(int rows);
    void ScrollTo(Position top);
    void UpdateScrollRange();
    Position TopShowing(Position last) const;
    int RowsPerPage() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    QString text_;
    DisplayLines lines_;
    Position top_;
    Position lastPageTop_;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;

  private:
    template <typename Visit>
    void ForEachVisibleLine(Visit visit) const;

    int wheelRemainder_ = 0;
};

}  // namespace platform
