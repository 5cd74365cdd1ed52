#include "platform/text_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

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
    text_ = text;
    lines_.Build(text_);
    anchor_ = cursor_ = 0;
    top_ = {};
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QString TextView::DisplayLine(qsizetype line) const {
    const qsizetype start = lines_.Start(line);
    return ShownLine(QStringView(text_).sliced(start, lines_.End(text_, line) - start));
}

void TextView::SelectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    viewport()->update();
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
    });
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
    Position top = top_;
    int rowsInLine = RowsOf(top.line);
    for (; rows > 0 && top < lastPageTop_; --rows) {
        if (++top.row >= rowsInLine) {
            top = {top.line + 1, 0};
            rowsInLine = RowsOf(top.line);
        }
    }
    for (; rows < 0 && top > Position{}; ++rows) {
        if (--top.row < 0) {
            --top.line;
            top.row = RowsOf(top.line) - 1;
        }
    }
    ScrollTo(top);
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

// Home and End go to the top and the foot, with or without Ctrl: there is no cursor to move.
bool TextView::ScrollKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            ScrollRows(-1);
            return true;
        case Qt::Key_Down:
            ScrollRows(1);
            return true;
        case Qt::Key_PageUp:
            ScrollRows(-std::max(1, RowsPerPage() - 1));
            return true;
        case Qt::Key_PageDown:
            ScrollRows(std::max(1, RowsPerPage() - 1));
            return true;
        case Qt::Key_Home:
            ScrollTo({});
            return true;
        case Qt::Key_End:
            ScrollTo(lastPageTop_);
            return true;
        default:
            return false;
    }
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (!ScrollKey(event)) {
        event->ignore();
    }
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
    if (event->button() == Qt::LeftButton) {
        anchor_ = cursor_ = OffsetAt(event->position().toPoint());
        viewport()->update();
    }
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
    cursor_ = OffsetAt(point);
    viewport()->update();
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(tr("&Copy"), this, &TextView::Copy)->setEnabled(HasSelection());
    menu.addAction(tr("Select &All"), this, &TextView::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace platform
