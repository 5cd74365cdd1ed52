/*
 * Turns keys, clicks and drags into a selection running from anchor_ to cursor_, then repaints and
 * tells assistive software. A key passes from CaretKey to KeyTarget, which works out an offset,
 * and then to MoveCursor, which stores it and scrolls it into sight. Positions take two forms: an
 * offset in the text, and a row within a display line, which RowOf and OffsetInRow convert
 * between. goalX_ lives across calls so that a run of vertical moves keeps its column, and
 * sideways moves and clicks clear it.
 */
#include "platform/text_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "platform/accessible_text_view.h"
#include "platform/menu_item.h"
#include "platform/wipe.h"

namespace platform {

TextView::TextView(QWidget* parent) : TextArea(parent) {}

void TextView::SetText(const QString& text) {
    goalX_ = -1;
    // The old text must outlive the swap because the notification is given it, so it is released
    // last.
    QString before = PutText(text);
    NotifyTextReplaced(*this, before);
    Release(before);
}

void TextView::SelectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    CaretChanged();
}

void TextView::SetSelection(qsizetype anchor, qsizetype cursor) {
    anchor_ = KeptInText(anchor);
    cursor_ = KeptInText(cursor);
    goalX_ = -1;
    // Scrolling comes before the notification, so whoever hears of the new caret finds the view
    // already in place.
    EnsureCursorVisible();
    CaretChanged();
}

void TextView::CaretChanged() {
    viewport()->update();
    NotifyCaretMoved(*this);
}

void TextView::paintEvent(QPaintEvent* event) {
    TextArea::paintEvent(event);
    if (hasFocus()) {
        // The classic dotted focus frame, inside the margin so no text is hidden under it.
        QPainter painter(viewport());
        QPen dotted(palette().color(QPalette::Text));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        // The outline drawn is one pixel wider and higher than the rectangle given, hence 2 on the
        // far sides: in a viewport 100 wide it covers columns 1 to 98, leaving one free at either
        // edge.
        painter.drawRect(viewport()->rect().adjusted(1, 1, -2, -2));
    }
}

bool TextView::CaretShown() const {
    return hasFocus();
}

// In the text's own colour: Qt's caret inverts the ground, which on peach comes out navy.
void TextView::DrawCaret(QPainter& painter, const QTextLayout& layout, QPointF origin,
                         int position) const {
    const QTextLine row = layout.lineForTextPosition(position);
    if (row.isValid()) {
        const QPointF top = origin + QPointF(row.cursorToX(position), row.y());
        painter.fillRect(QRectF(top, QSizeF(2, row.height())), palette().color(QPalette::Text));
    }
}

void TextView::focusInEvent(QFocusEvent* event) {
    TextArea::focusInEvent(event);
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event) {
    TextArea::focusOutEvent(event);
    viewport()->update();
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (!CaretKey(event)) {
        // An ignored key goes on to the parent widget.
        event->ignore();
    }
}

// Arrows, Home, End, Page Up and Page Down move the caret, with Ctrl by words or to the ends
// of the text, with Shift selecting as they go.
bool TextView::CaretKey(QKeyEvent* event) {
    // The keypad flag is dropped so that keypad arrows work like the others; Alt or Meta with a
    // key leaves it unhandled.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    const qsizetype to = KeyTarget(event->key(), modifiers & Qt::ControlModifier);
    if (to < 0) {
        return false;
    }
    MoveCursor(to, modifiers & Qt::ShiftModifier);
    return true;
}

// Where the key takes the caret, or -1 for a key that does not move it.
qsizetype TextView::KeyTarget(int key, bool word) {
    // One row of the old page stays in sight: with 20 rows a page moves 19. A view of one row
    // still moves by 1.
    const int page = std::max(1, RowsPerPage() - 1);
    switch (key) {
        case Qt::Key_Left:
            goalX_ = -1;
            return PreviousPosition(cursor_, word);
        case Qt::Key_Right:
            goalX_ = -1;
            return NextPosition(cursor_, word);
        case Qt::Key_Up:
            return RowsAway(-1);
        case Qt::Key_Down:
            return RowsAway(1);
        case Qt::Key_PageUp:
            // The view scrolls by as many rows as the caret moves, so the caret tends to keep its
            // height on screen.
            ScrollRows(-page);
            return RowsAway(-page);
        case Qt::Key_PageDown:
            ScrollRows(page);
            return RowsAway(page);
        case Qt::Key_Home:
            goalX_ = -1;
            return word ? 0 : RowAround(cursor_).start;
        case Qt::Key_End:
            goalX_ = -1;
            return word ? text_.size() : RowAround(cursor_).end;
        default:
            return -1;
    }
}

void TextView::MoveCursor(qsizetype to, bool select) {
    cursor_ = KeptInText(to);
    if (!select) {
        anchor_ = cursor_;
    }
    EnsureCursorVisible();
    CaretChanged();
}

void TextView::EnsureCursorVisible() {
    const Position caret = RowOf(cursor_);
    // The distance from the top row to the last visible one. With 10 rows it is 9, so a caret on
    // row 12 below a top of 0 brings row 3 to the top. In a text of 50 rows, a caret on row 45
    // gives 40, the last page, rather than 36.
    const int page = std::max(1, RowsPerPage()) - 1;
    if (caret < top_) {
        ScrollTo(caret);
    } else if (Moved(top_, page) < caret) {
        // Near the end the last page stands still, showing the text down to its last row.
        ScrollTo(lastPageTop_ <= caret ? lastPageTop_ : Moved(caret, -page));
    }
}

void TextView::ScrollToOffset(qsizetype offset) {
    const Position row = RowOf(KeptInText(offset));
    if (row < top_ || Moved(top_, std::max(1, RowsPerPage()) - 1) < row) {
        // Unlike the caret's own scrolling, this puts the row at the top even when it was below
        // the view.
        ScrollTo(row);
    }
}

// Inside the text, and before a line break rather than inside it.
qsizetype TextView::KeptInText(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    // In "ab", CR, LF, "cd" the first line ends at 2, so offset 3, between CR and LF, becomes 2.
    return std::min(offset, lines_.End(text_, lines_.LineOf(offset)));
}

qsizetype TextView::OffsetInRow(Position row, qreal x) const {
    QTextLayout layout;
    LayOut(row.line, layout);
    // A row the layout doesn't have falls back to the start of its line, as lineAt needs a valid
    // index.
    if (row.row >= layout.lineCount()) {
        return lines_.Start(row.line);
    }
    return lines_.Start(row.line) + layout.lineAt(row.row).xToCursor(x);
}

qsizetype TextView::RowsAway(int rows) {
    // The column is taken only at the first vertical move. From x 300 through a row 80 wide, the
    // caret stops at that row's end but returns to 300 on the next long one.
    if (goalX_ < 0) {
        goalX_ = CaretX(cursor_);
    }
    const Position from = RowOf(cursor_);
    const Position to = Moved(from, rows);
    // No row is left that way, so Up on the first row goes to the start of the text and Down on
    // the last to its end.
    if (to == from) {
        return rows < 0 ? 0 : text_.size();
    }
    return OffsetInRow(to, goalX_);
}

TextView::Span TextView::LineAround(qsizetype offset) const {
    const qsizetype line = lines_.LineOf(KeptInText(offset));
    return {lines_.Start(line), lines_.End(text_, line)};
}

TextView::Span TextView::RowAround(qsizetype offset) const {
    offset = KeptInText(offset);
    const qsizetype line = lines_.LineOf(offset);
    const qsizetype start = lines_.Start(line);
    QTextLayout layout;
    LayOut(line, layout);
    // The layout counts from the start of its display line, so the start is subtracted here and
    // added back below.
    const QTextLine row = layout.lineForTextPosition(int(offset - start));
    if (!row.isValid()) {
        return {start, lines_.End(text_, line)};
    }
    return {start + row.textStart(),
            std::min(start + row.textStart() + row.textLength(), lines_.End(text_, line))};
}

TextView::Span TextView::WordAround(qsizetype offset) const {
    return WordAt(KeptInText(offset));
}

// A line between line breaks, the pieces that a long line was folded into joined again.
TextView::Span TextView::WholeLineAround(qsizetype offset) const {
    qsizetype first = lines_.LineOf(KeptInText(offset));
    qsizetype last = first;
    // Folded pieces touch: one ends at 500 and the next starts at 500. A CR LF between them would
    // make that 500 and 502, which stops the joining.
    while (first > 0 && lines_.End(text_, first - 1) == lines_.Start(first)) {
        --first;
    }
    while (last + 1 < lines_.Count() && lines_.End(text_, last) == lines_.Start(last + 1)) {
        ++last;
    }
    return {lines_.Start(first), lines_.End(text_, last)};
}

QRect TextView::CharacterRect(qsizetype offset) const {
    const std::optional<QRectF> box = CharacterBox(KeptInText(offset));
    if (!box) {
        return {};
    }
    // Right-to-left text can give a negative width: x 50 with width -8 becomes x 42, width 8. A
    // character of no width still gets 1, and one outside the viewport comes out empty.
    return QRectF(box->x() + std::min<qreal>(0, box->width()), box->y(),
                  std::max<qreal>(1, std::abs(box->width())), box->height())
        .toAlignedRect()
        .intersected(viewport()->rect());
}

void TextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const qsizetype at = OffsetAt(event->position().toPoint());
    goalX_ = -1;
    // A third press soon after a double click takes the whole line.
    if (sinceDoubleClick_.isValid() &&
        sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval()) {
        // Cleared so that a fourth quick press places the caret as usual.
        sinceDoubleClick_.invalidate();
        const Span line = WholeLineAround(at);
        anchor_ = line.start;
        cursor_ = line.end;
    } else {
        cursor_ = KeptInText(at);
        // With Shift the anchor stays, so the click extends the selection.
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            anchor_ = cursor_;
        }
    }
    CaretChanged();
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const Span word = WordAround(OffsetAt(event->position().toPoint()));
    anchor_ = word.start;
    cursor_ = word.end;
    sinceDoubleClick_.start();
    CaretChanged();
}

void TextView::DragTo(qsizetype offset) {
    // The anchor stays where the press put it.
    cursor_ = KeptInText(offset);
    CaretChanged();
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = AddMenuItem(menu, tr("&Copy"), QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &TextView::Copy);
    copy->setEnabled(HasSelection());
    connect(AddMenuItem(menu, tr("Select &All"), QKeySequence::SelectAll), &QAction::triggered,
            this, &TextView::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace platform
