/*
 * Holds one long text with an index of its display lines and turns it into wrapped rows that are
 * painted, hit-tested and scrolled. Layouts are built when a line is needed and dropped again, so
 * a place on screen is kept as a pair: a display line and a row within it. The index must match
 * the text before a line is laid out. UpdateScrollRange must run after a change of text, size or
 * font, because ScrollTo clamps to the last page's top worked out there.
 */
#include "platform/text_area.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

#include "platform/clipboard.h"
#include "platform/wipe.h"

namespace platform {
namespace {

// Room between the frame and the text, as Qt's own editors leave.
constexpr int kMargin = 4;
// Qt reports wheel turns in eighths of a degree, and a common wheel clicks every 15 degrees: 15 *
// 8 = 120 a notch.
constexpr int kWheelStep = 120;

}  // namespace

TextArea::TextArea(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
}

// The index is rebuilt and the top reset before UpdateScrollRange, which lays lines out and
// compares the top with the new last page. The old value is returned rather than dropped, so the
// caller can still report it and then wipe it.
QString TextArea::PutText(const QString& text) {
    QString before = std::exchange(text_, text);
    lines_.Build(text_);
    anchor_ = cursor_ = 0;
    top_ = {};
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    return before;
}

// Takes its own hold on the line before the layout is made to let go with an empty text, so the
// layout no longer shares the string when Release gets it.
LineLayout::~LineLayout() {
    QString line = text();
    setText({});
    Release(line);
}

QString TextArea::DisplayLine(qsizetype line) const {
    const qsizetype start = lines_.Start(line);
    return ShownLine(QStringView(text_).sliced(start, lines_.End(text_, line) - start));
}

void TextArea::Copy() const {
    if (HasSelection()) {
        // mid, not sliced: the whole text is handed over shared rather than copied.
        Clipboard::CopyText(text_.mid(SelectionStart(), SelectionEnd() - SelectionStart()));
    }
}

// ---- Layout and painting

void TextArea::AddToLine(qsizetype, QTextLayout&) const {}

void TextArea::LayOut(qsizetype line, QTextLayout& layout) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    layout.setText(DisplayLine(line));
    // After the text, whose positions it refers to, and before beginLayout, so that what is added
    // takes part in the wrapping.
    AddToLine(line, layout);
    // At least 1, since a viewport narrower than its two margins would give a negative width: 6 -
    // 8 = -2.
    const qreal width = std::max(1, viewport()->width() - 2 * kMargin);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        row.setPosition({0, y});
        y += row.height();
    }
    layout.endLayout();
}

int TextArea::RowsOf(qsizetype line) const {
    LineLayout layout;
    LayOut(line, layout);
    return std::max(1, layout.lineCount());
}

// Calls visit(line, layout, origin) for each line from the top row down to the area's foot,
// origin being where the layout's first row would stand.
template <typename Visit>
void TextArea::ForEachVisibleLine(Visit visit) const {
    qreal y = kMargin;
    for (qsizetype line = top_.line; line < lines_.Count() && y < viewport()->height(); ++line) {
        LineLayout layout;
        LayOut(line, layout);
        // The layout holds the rows above the top one too, so it is shifted up by them. With rows
        // 16 high and top row 2, y() is 32 and the origin 4 - 32 = -28, which puts row 2 at 4,
        // just under the margin.
        const qreal hidden =
            line == top_.line && top_.row < layout.lineCount() ? layout.lineAt(top_.row).y() : 0;
        const QPointF origin(kMargin, y - hidden);
        visit(line, layout, origin);
        y = origin.y() + layout.boundingRect().height();
    }
}

void TextArea::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // Rows scrolled off above the top one are still drawn by their layout; the clip keeps them out
    // of the top margin.
    painter.setClipRect(QRect(0, kMargin, viewport()->width(), viewport()->height() - kMargin));
    painter.setPen(palette().color(QPalette::Text));
    const qsizetype caretLine = lines_.LineOf(cursor_);
    const bool caretShown = CaretShown();
    ForEachVisibleLine([&](qsizetype line, QTextLayout& layout, QPointF origin) {
        const qsizetype start = lines_.Start(line);
        // The selection cut to this line and counted from its start: for a line from 100 to 140
        // and a selection from 120 to 200 it is 20 to 40. On a line outside the selection,
        // selectedFrom is not below selectedTo and no range is added.
        const qsizetype selectedFrom = std::max(SelectionStart(), start) - start;
        const qsizetype selectedTo = std::min(SelectionEnd(), lines_.End(text_, line)) - start;
        QList<QTextLayout::FormatRange> selection;
        if (selectedFrom < selectedTo) {
            QTextLayout::FormatRange range{int(selectedFrom), int(selectedTo - selectedFrom), {}};
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selection.append(range);
        }
        layout.draw(&painter, origin, selection);
        if (caretShown && line == caretLine) {
            DrawCaret(painter, layout, origin, int(cursor_ - start));
        }
    });
}

std::optional<QRectF> TextArea::CharacterBox(qsizetype offset) const {
    const qsizetype wanted = lines_.LineOf(offset);
    std::optional<QRectF> box;
    ForEachVisibleLine([&](qsizetype line, QTextLayout& layout, QPointF origin) {
        if (line != wanted) {
            return;
        }
        const int inLine = int(offset - lines_.Start(line));
        const QTextLine row = layout.lineForTextPosition(inLine);
        if (!row.isValid()) {
            return;
        }
        const qreal left = row.cursorToX(inLine);
        const qreal right = inLine < layout.text().size() ? row.cursorToX(inLine + 1) : left + 1;
        box = QRectF(origin.x() + left, origin.y() + row.y(), right - left, row.height());
    });
    return box;
}

qsizetype TextArea::OffsetAt(QPoint point) const {
    // Above or below the area is the row at its edge, not the start or the end of the text.
    point.setY(std::clamp(point.y(), kMargin, std::max(kMargin, viewport()->height() - 1)));
    qsizetype offset = text_.size();
    bool found = false;
    ForEachVisibleLine([&](qsizetype line, QTextLayout& layout, QPointF origin) {
        for (int r = 0; r < layout.lineCount() && !found; ++r) {
            const QTextLine row = layout.lineAt(r);
            // The first row whose foot is below the point wins. Rows hidden above the top one end
            // at kMargin or higher, and the point was clamped to at least kMargin, so they are not
            // hit.
            if (point.y() < origin.y() + row.y() + row.height()) {
                offset = lines_.Start(line) + row.xToCursor(point.x() - origin.x());
                found = true;
            }
        }
    });
    return offset;
}

qsizetype TextArea::OffsetAtPoint(QPoint point) const {
    return viewport()->rect().contains(point) ? OffsetAt(point) : -1;
}

TextArea::Span TextArea::WordAt(qsizetype offset) const {
    const qsizetype line = lines_.LineOf(offset);
    const qsizetype start = lines_.Start(line);
    QString shown = DisplayLine(line);
    const qsizetype at = std::min(offset, lines_.End(text_, line)) - start;
    if (shown.isEmpty()) {
        return {offset, offset};
    }
    const Span word = [&]() -> Span {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, shown);
        // At the end of the line the word is the one that ends there.
        finder.setPosition(at == shown.size() ? at - 1 : at);
        // A position already on a boundary is the start; otherwise the finder steps back to one.
        // In "ab cd", 4 steps back to 3 and then on to 5, giving "cd".
        const qsizetype from =
            finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
        const qsizetype to = finder.toNextBoundary();
        return {start + std::max<qsizetype>(0, from), start + (to < 0 ? shown.size() : to)};
    }();
    Release(shown);
    return word;
}

// ---- The caret's moves

TextArea::Position TextArea::RowOf(qsizetype offset) const {
    const qsizetype line = lines_.LineOf(offset);
    LineLayout layout;
    LayOut(line, layout);
    const QTextLine row = layout.lineForTextPosition(int(offset - lines_.Start(line)));
    return {line, row.isValid() ? row.lineNumber() : 0};
}

// rows down (or up, when negative) from a row, stopping at the first and the last row.
TextArea::Position TextArea::MovedAsFar(Position from, int& rows) const {
    Position at = from;
    int rowsInLine = RowsOf(at.line);
    for (; rows > 0; --rows) {
        if (at.row + 1 < rowsInLine) {
            ++at.row;
        } else if (at.line + 1 < lines_.Count()) {
            at = {at.line + 1, 0};
            rowsInLine = RowsOf(at.line);
        } else {
            break;
        }
    }
    for (; rows < 0 && at > Position{}; ++rows) {
        // Row -1 means the last row of the line above. The loop's test has ruled out the very
        // first row, so there is a line above.
        if (--at.row < 0) {
            --at.line;
            at.row = RowsOf(at.line) - 1;
        }
    }
    return at;
}

qsizetype TextArea::NextPosition(qsizetype offset, bool word) const {
    const qsizetype line = lines_.LineOf(offset);
    const qsizetype start = lines_.Start(line);
    // At a line's end the step goes over what ends it: from 5 straight to 7 when the next line
    // starts there.
    if (offset >= lines_.End(text_, line)) {
        return line + 1 < lines_.Count() ? lines_.Start(line + 1) : offset;
    }
    LineLayout layout;
    LayOut(line, layout);
    const auto mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    return start + layout.nextCursorPosition(int(offset - start), mode);
}

qsizetype TextArea::PreviousPosition(qsizetype offset, bool word) const {
    qsizetype line = lines_.LineOf(offset);
    if (offset == lines_.Start(line)) {
        if (line == 0) {
            return 0;
        }
        --line;
        // Over a line break in one step; a fold is no place of its own.
        if (lines_.End(text_, line) != offset) {
            return lines_.End(text_, line);
        }
    }
    // At a fold the earlier line ends at this same offset, so line now names the earlier one and
    // the step back is taken inside it.
    const qsizetype start = lines_.Start(line);
    LineLayout layout;
    LayOut(line, layout);
    const auto mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    return start + layout.previousCursorPosition(int(offset - start), mode);
}

qreal TextArea::CaretX(qsizetype offset) const {
    const qsizetype line = lines_.LineOf(offset);
    LineLayout layout;
    LayOut(line, layout);
    const int inLine = int(offset - lines_.Start(line));
    const QTextLine row = layout.lineForTextPosition(inLine);
    return row.isValid() ? row.cursorToX(inLine) : 0;
}

// ---- Scrolling

int TextArea::RowsPerPage() const {
    const int rowHeight = std::max(1, fontMetrics().lineSpacing());
    return std::max(1, (viewport()->height() - 2 * kMargin) / rowHeight);
}

// The highest top that still shows the row `last` at the area's foot.
TextArea::Position TextArea::TopShowing(Position last) const {
    const qreal room = viewport()->height() - 2 * kMargin;
    qreal used = 0;
    for (qsizetype line = last.line; line >= 0; --line) {
        LineLayout layout;
        LayOut(line, layout);
        const int lastRow =
            line == last.line ? std::min(last.row, layout.lineCount() - 1) : layout.lineCount() - 1;
        for (int row = lastRow; row >= 0; --row) {
            // Heights are added from the foot up until a row is too much. With a room of 50 and
            // rows 16 high, 16, 32 and 48 fit and 64 does not, so the top is the row below the one
            // that overflowed.
            used += layout.lineAt(row).height();
            if (used > room) {
                // A last row taller than the whole area is itself the top.
                if (line == last.line && row == lastRow) {
                    return {line, row};
                }
                return row + 1 < layout.lineCount() ? Position{line, row + 1}
                                                    : Position{line + 1, 0};
            }
        }
    }
    return {};
}

void TextArea::UpdateScrollRange() {
    // The huge row number is cut down to the last line's last row in TopShowing.
    lastPageTop_ = TopShowing({lines_.Count() - 1, std::numeric_limits<int>::max()});
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, int(lastPageTop_.line));
    bar->setPageStep(RowsPerPage());
    if (lastPageTop_ < top_) {
        ScrollTo(lastPageTop_);
    }
}

void TextArea::ScrollTo(Position top) {
    top_ = std::min(top, lastPageTop_);
    top_.row = std::min(top_.row, RowsOf(top_.line) - 1);
    // top_ is set first, so that scrollContentsBy finds the bar agreeing with it and leaves the
    // row within the line alone.
    verticalScrollBar()->setValue(int(top_.line));
    viewport()->update();
}

void TextArea::ScrollRows(int rows) {
    ScrollTo(Moved(top_, rows));
}

// Dragging the scroll bar moves by whole display lines.
void TextArea::scrollContentsBy(int, int) {
    if (verticalScrollBar()->value() != top_.line) {
        top_ = {verticalScrollBar()->value(), 0};
        viewport()->update();
    }
}

void TextArea::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TextArea::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateScrollRange();
    }
}

void TextArea::wheelEvent(QWheelEvent* event) {
    wheelRemainder_ += event->angleDelta().y();
    // What does not make a full notch is kept for the next event: turns of 50, 50 and 50 give one
    // step at the third and leave 30.
    const int steps = wheelRemainder_ / kWheelStep;
    wheelRemainder_ -= steps * kWheelStep;
    if (steps != 0) {
        ScrollRows(-steps * QApplication::wheelScrollLines());
    }
    event->accept();
}

void TextArea::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint point = event->position().toPoint();
    // Dragging past an edge brings in the text beyond it.
    if (point.y() < 0) {
        ScrollRows(-1);
    } else if (point.y() >= viewport()->height()) {
        ScrollRows(1);
    }
    // After the scroll, so that the edge row OffsetAt falls back to is the one just brought in.
    DragTo(OffsetAt(point));
}

}  // namespace platform
