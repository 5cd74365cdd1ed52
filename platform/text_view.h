#pragma once
// A read-only view of a long text that keeps no copy of it: it shares the caller's QString,
// indexes where its display lines start, and lays out only the lines on screen. A copy taken
// from it is exactly the selected part of the text, line breaks and control characters
// included, whatever the screen shows for them.
//
// The caret moves and selects from the keyboard as in an editor; while the view has the focus
// it shows the caret and a focus frame. Screen readers read it through its accessible text
// interface (platform/accessible_text_view.h).

#include <QElapsedTimer>

#include "platform/text_area.h"

namespace platform {

class TextView : public TextArea {
    Q_OBJECT
  public:
    explicit TextView(QWidget* parent);

    void SetText(const QString& text);

    qsizetype FirstVisibleLine() const { return top_.line; }

    void SelectAll();

    // Both ends kept inside the text and off the middle of a CR LF.
    void SetSelection(qsizetype anchor, qsizetype cursor) override;

    // The row on screen that holds offset, without its line break.
    Span RowAround(qsizetype offset) const;
    // The display line that holds offset, without its line break.
    Span LineAround(qsizetype offset) const;
    // The word, or the run of spaces or the sign, that holds offset, within its display line.
    Span WordAround(qsizetype offset) const;
    QRect CharacterRect(qsizetype offset) const override;
    void ScrollToOffset(qsizetype offset);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    bool CaretShown() const override;
    void DrawCaret(QPainter& painter, const QTextLayout& layout, QPointF origin,
                   int position) const override;
    void DragTo(qsizetype offset) override;

  private:
    // Caret movement.
    bool CaretKey(QKeyEvent* event);
    qsizetype KeyTarget(int key, bool word);
    void MoveCursor(qsizetype to, bool select);
    void CaretChanged();
    void EnsureCursorVisible();
    qsizetype KeptInText(qsizetype offset) const;
    qsizetype OffsetInRow(Position row, qreal x) const;
    qsizetype RowsAway(int rows);
    Span WholeLineAround(qsizetype offset) const;

    qreal goalX_ = -1;  // where Up and Down aim, kept across short lines; -1 when unset
    QElapsedTimer sinceDoubleClick_;
};

}  // namespace platform
