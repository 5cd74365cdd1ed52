#include "platform/text_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

#include "platform/accessible_text_view.h"
#include "platform/clipboard.h"

namespace platform {
namespace {

// Room between the frame and the text, as Qt's own editors leave.
constexpr int kMargin = 4;
constexpr int kWheelStep = 120;

}  // namespace

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    lines_.Build(text_);
}

void TextView::SetText(const QString& text) {
    const QString before = text_;  // shared, not copied
    text_ = text;
    lines_.Build(text_);
    anchor_ = cursor_ = 0;
    goalX_ = -1;
    top_ = {};
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    NotifyTextReplaced(*this, before);
}

QString TextView::DisplayLine(qsizetype line) const {
    const qsizetype start = lines_.Start(line);
    return ShownLine(QStringView(text_).sliced(start, lines_.End(text_, line) - start));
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
    EnsureCursorVisible();
    CaretChanged();
}

void TextView::CaretChanged() {
    viewport()->update();
    NotifyCaretMoved(*this);
}

void TextView::Copy() const {
    if (HasSelection()) {
        const qsizetype from = std::min(anchor_, cursor_);
        // mid, not sliced: the whole text is handed over shared rather than copied.
        Clipboard::CopyText(text_.mid(from, std::max(anchor_, cursor_) - from));
    }
}

void TextView::LayOut(qsizetype line, QTextLayout& layout) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    layout.setText(DisplayLine(line));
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

int TextView::RowsOf(qsizetype line) const {
    QTextLayout layout;
    LayOut(line, layout);
    return std::max(1, layout.lineCount());
}

// Calls visit(line, layout, origin) for each line from the top row down to the view's foot,
// origin being where the layout's first row would stand.
template <typename Visit>
void TextView::ForEachVisibleLine(Visit visit) const {
    qreal y = kMargin;
    for (qsizetype line = top_.line; line < lines_.Count() && y < viewport()->height(); ++line) {
        QTextLayout layout;
        LayOut(line, layout);
        const qreal hidden =
            line == top_.line && top_.row < layout.lineCount() ? layout.lineAt(top_.row).y() : 0;
        const QPointF origin(kMargin, y - hidden);
        visit(line, layout, origin);
        y = origin.y() + layout.boundingRect().height();
    }
}

void TextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setClipRect(QRect(0, kMargin, viewport()->width(), viewport()->height() - kMargin));
    painter.setPen(palette().color(QPalette::Text));
    const qsizetype from = std::min(anchor_, cursor_);
    const qsizetype to = std::max(anchor_, cursor_);
    ForEachVisibleLine([&](qsizetype line, QTextLayout& layout, QPointF origin) {
        const qsizetype start = lines_.Start(line);
        const qsizetype selectedFrom = std::max(from, start) - start;
        const qsizetype selectedTo = std::min(to, lines_.End(text_, line)) - start;
        QList<QTextLayout::FormatRange> selection;
        if (selectedFrom < selectedTo) {
            QTextLayout::FormatRange range{int(selectedFrom), int(selectedTo - selectedFrom), {}};
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selection.append(range);
        }
        layout.draw(&painter, origin, selection);
        if (hasFocus() && line == LineOf(cursor_)) {
            DrawCaret(painter, layout, origin, int(cursor_ - start));
        }
    });
    if (hasFocus()) {
        // The classic dotted focus frame, inside the margin so no text is hidden under it.
        painter.setClipping(false);
        QPen dotted(palette().color(QPalette::Text));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(viewport()->rect().adjusted(1, 1, -2, -2));
    }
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
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

qsizetype TextView::OffsetAt(QPoint point) const {
    // Above or below the view is the row at its edge, not the start or the end of the text.
    point.setY(std::clamp(point.y(), kMargin, std::max(kMargin, viewport()->height() - 1)));
    qsizetype offset = text_.size();
    bool found = false;
    ForEachVisibleLine([&](qsizetype line, QTextLayout& layout, QPointF origin) {
        for (int r = 0; r < layout.lineCount() && !found; ++r) {
            const QTextLine row = layout.lineAt(r);
            if (point.y() < origin.y() + row.y() + row.height()) {
                offset = lines_.Start(line) + row.xToCursor(point.x() - origin.x());
                found = true;
            }
        }
    });
    return offset;
}

int TextView::RowsPerPage() const {
    const int rowHeight = std::max(1, fontMetrics().lineSpacing());
    return std::max(1, (viewport()->height() - 2 * kMargin) / rowHeight);
}

// The highest top that still fills the view down to the last row of the last line.
TextView::Position TextView::LastPageTop() const {
    const qreal room = viewport()->height() - 2 * kMargin;
    qreal used = 0;
    for (qsizetype line = lines_.Count() - 1; line >= 0; --line) {
        QTextLayout layout;
        LayOut(line, layout);
        for (int row = layout.lineCount() - 1; row >= 0; --row) {
            used += layout.lineAt(row).height();
            if (used > room) {
                const bool lastRow = line == lines_.Count() - 1 && row == layout.lineCount() - 1;
                if (lastRow) {
                    return {line, row};
                }
                return row + 1 < layout.lineCount() ? Position{line, row + 1}
                                                    : Position{line + 1, 0};
            }
        }
    }
    return {};
}

void TextView::UpdateScrollRange() {
    lastPageTop_ = LastPageTop();
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, int(lastPageTop_.line));
    bar->setPageStep(RowsPerPage());
    if (lastPageTop_ < top_) {
        ScrollTo(lastPageTop_);
    }
}

void TextView::ScrollTo(Position top) {
    top_ = std::min(top, lastPageTop_);
    top_.row = std::min(top_.row, RowsOf(top_.line) - 1);
    verticalScrollBar()->setValue(int(top_.line));
    viewport()->update();
}

void TextView::ScrollRows(int rows) {
    ScrollTo(Moved(top_, rows));
}

// rows down (or up, when negative) from a row, stopping at the first and the last row.
TextView::Position TextView::Moved(Position from, int rows) const {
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
        if (--at.row < 0) {
            --at.line;
            at.row = RowsOf(at.line) - 1;
        }
    }
    return at;
}

// Dragging the scroll bar moves by whole display lines.
void TextView::scrollContentsBy(int, int) {
    if (verticalScrollBar()->value() != top_.line) {
        top_ = {verticalScrollBar()->value(), 0};
        viewport()->update();
    }
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateScrollRange();
    }
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (!CaretKey(event)) {
        event->ignore();
    }
}

// Arrows, Home, End, Page Up and Page Down move the caret, with Ctrl by words or to the ends
// of the text, with Shift selecting as they go.
bool TextView::CaretKey(QKeyEvent* event) {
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
        ScrollTo(row);
    }
}

// The last display line starting at or before offset: at a fold, the line that goes on.
qsizetype TextView::LineOf(qsizetype offset) const {
    qsizetype low = 0;
    qsizetype high = lines_.Count() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (lines_.Start(middle) <= offset) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

// Inside the text, and before a line break rather than inside it.
qsizetype TextView::KeptInText(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    return std::min(offset, lines_.End(text_, LineOf(offset)));
}

TextView::Position TextView::RowOf(qsizetype offset) const {
    const qsizetype line = LineOf(offset);
    QTextLayout layout;
    LayOut(line, layout);
    const QTextLine row = layout.lineForTextPosition(int(offset - lines_.Start(line)));
    return {line, row.isValid() ? row.lineNumber() : std::max(0, layout.lineCount() - 1)};
}

qsizetype TextView::OffsetInRow(Position row, qreal x) const {
    QTextLayout layout;
    LayOut(row.line, layout);
    if (row.row >= layout.lineCount()) {
        return lines_.Start(row.line);
    }
    return lines_.Start(row.line) + layout.lineAt(row.row).xToCursor(x);
}

qreal TextView::CaretX() const {
    const qsizetype line = LineOf(cursor_);
    QTextLayout layout;
    LayOut(line, layout);
    const int inLine = int(cursor_ - lines_.Start(line));
    const QTextLine row = layout.lineForTextPosition(inLine);
    return row.isValid() ? row.cursorToX(inLine) : 0;
}

qsizetype TextView::RowsAway(int rows) {
    if (goalX_ < 0) {
        goalX_ = CaretX();
    }
    const Position from = RowOf(cursor_);
    const Position to = Moved(from, rows);
    if (to == from) {
        return rows < 0 ? 0 : text_.size();
    }
    return OffsetInRow(to, goalX_);
}

qsizetype TextView::PreviousPosition(qsizetype offset, bool word) const {
    qsizetype line = LineOf(offset);
    if (offset == lines_.Start(line)) {
        if (line == 0) {
            return 0;
        }
        --line;
        if (lines_.End(text_, line) < offset) {
            return lines_.End(text_, line);  // back over a line break
        }
    }
    QTextLayout layout;
    LayOut(line, layout);
    const qsizetype start = lines_.Start(line);
    const auto mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    return start + layout.previousCursorPosition(int(offset - start), mode);
}

qsizetype TextView::NextPosition(qsizetype offset, bool word) const {
    const qsizetype line = LineOf(offset);
    const qsizetype start = lines_.Start(line);
    if (offset >= lines_.End(text_, line)) {
        return line + 1 < lines_.Count() ? lines_.Start(line + 1) : text_.size();
    }
    QTextLayout layout;
    LayOut(line, layout);
    const auto mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    return start + layout.nextCursorPosition(int(offset - start), mode);
}

TextView::Span TextView::LineAround(qsizetype offset) const {
    const qsizetype line = LineOf(KeptInText(offset));
    return {lines_.Start(line), lines_.End(text_, line)};
}

TextView::Span TextView::RowAround(qsizetype offset) const {
    offset = KeptInText(offset);
    const qsizetype line = LineOf(offset);
    const qsizetype start = lines_.Start(line);
    QTextLayout layout;
    LayOut(line, layout);
    const QTextLine row = layout.lineForTextPosition(int(offset - start));
    if (!row.isValid()) {
        return {start, lines_.End(text_, line)};
    }
    return {start + row.textStart(),
            std::min(start + row.textStart() + row.textLength(), lines_.End(text_, line))};
}

TextView::Span TextView::WordAround(qsizetype offset) const {
    offset = KeptInText(offset);
    const qsizetype line = LineOf(offset);
    const qsizetype start = lines_.Start(line);
    const QString shown = DisplayLine(line);
    const qsizetype at = offset - start;
    if (shown.isEmpty()) {
        return {offset, offset};
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, shown);
    // At the end of the line the word is the one that ends there.
    finder.setPosition(at == shown.size() ? at - 1 : at);
    const qsizetype from = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
    const qsizetype to = finder.toNextBoundary();
    return {start + std::max<qsizetype>(0, from), start + (to < 0 ? shown.size() : to)};
}

// A line between line breaks, the pieces that a long line was folded into joined again.
TextView::Span TextView::WholeLineAround(qsizetype offset) const {
    qsizetype first = LineOf(KeptInText(offset));
    qsizetype last = first;
    while (first > 0 && lines_.End(text_, first - 1) == lines_.Start(first)) {
        --first;
    }
    while (last + 1 < lines_.Count() && lines_.End(text_, last) == lines_.Start(last + 1)) {
        ++last;
    }
    return {lines_.Start(first), lines_.End(text_, last)};
}

QRect TextView::CharacterRect(qsizetype offset) const {
    offset = KeptInText(offset);
    const qsizetype wanted = LineOf(offset);
    QRect found;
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
        found = QRectF(origin.x() + std::min(left, right), origin.y() + row.y(),
                       std::max<qreal>(1, std::abs(right - left)), row.height())
                    .toAlignedRect()
                    .intersected(viewport()->rect());
    });
    return found;
}

qsizetype TextView::OffsetAtPoint(QPoint point) const {
    return viewport()->rect().contains(point) ? OffsetAt(point) : -1;
}

void TextView::wheelEvent(QWheelEvent* event) {
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / kWheelStep;
    wheelRemainder_ -= steps * kWheelStep;
    if (steps != 0) {
        ScrollRows(-steps * QApplication::wheelScrollLines());
    }
    event->accept();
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
        sinceDoubleClick_.invalidate();
        const Span line = WholeLineAround(at);
        anchor_ = line.start;
        cursor_ = line.end;
    } else {
        cursor_ = KeptInText(at);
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

void TextView::mouseMoveEvent(QMouseEvent* event) {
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
    cursor_ = KeptInText(OffsetAt(point));
    CaretChanged();
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(tr("&Copy"), this, &TextView::Copy)->setEnabled(HasSelection());
    menu.addAction(tr("Select &All"), this, &TextView::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace platform
