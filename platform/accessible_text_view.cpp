#include "platform/accessible_text_view.h"

#include <algorithm>

#include "platform/display_lines.h"
#include "platform/text_view.h"

namespace platform {
namespace {

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

}  // namespace

QString ShownForReading(QStringView part) {
    QString shown(part.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < part.size(); ++i) {
        shown[i] = IsLineBreak(part[i]) ? part[i] : ShownCharacter(part[i]);
    }
    return shown;
}

AccessibleTextView::AccessibleTextView(TextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

const TextView& AccessibleTextView::View() const {
    return *static_cast<const TextView*>(widget());
}

TextView& AccessibleTextView::View() {
    return *static_cast<TextView*>(widget());
}

void* AccessibleTextView::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleTextView::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void AccessibleTextView::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && selectionCount() == 1) {
        *startOffset = int(std::min(View().Anchor(), View().CursorPosition()));
        *endOffset = int(std::max(View().Anchor(), View().CursorPosition()));
    }
}

int AccessibleTextView::selectionCount() const {
    return View().Anchor() != View().CursorPosition() ? 1 : 0;
}

void AccessibleTextView::addSelection(int startOffset, int endOffset) {
    View().SetSelection(startOffset, endOffset);
}

void AccessibleTextView::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        View().SetSelection(View().CursorPosition(), View().CursorPosition());
    }
}

void AccessibleTextView::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        View().SetSelection(startOffset, endOffset);
    }
}

int AccessibleTextView::cursorPosition() const {
    return int(View().CursorPosition());
}

void AccessibleTextView::setCursorPosition(int position) {
    View().SetSelection(position, position);
}

int AccessibleTextView::characterCount() const {
    return int(View().Text().size());
}

QString AccessibleTextView::text(int startOffset, int endOffset) const {
    const qsizetype size = View().Text().size();
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, size);
    const qsizetype to = endOffset < 0 ? size : std::clamp<qsizetype>(endOffset, from, size);
    return ShownForReading(QStringView(View().Text()).sliced(from, to - from));
}

AccessibleTextView::Span AccessibleTextView::SpanAt(qsizetype offset,
                                                    QAccessible::TextBoundaryType boundary) const {
    const QString& all = View().Text();
    offset = std::clamp<qsizetype>(offset, 0, all.size());
    TextView::Span span;
    switch (boundary) {
        case QAccessible::CharBoundary: {
            if (offset > 0 && offset < all.size() && all[offset].isLowSurrogate() &&
                all[offset - 1].isHighSurrogate()) {
                --offset;
            }
            const bool pair = offset + 1 < all.size() && all[offset].isHighSurrogate() &&
                              all[offset + 1].isLowSurrogate();
            return {offset, std::min(all.size(), offset + (pair ? 2 : 1))};
        }
        case QAccessible::WordBoundary:
            span = View().WordAround(offset);
            break;
        case QAccessible::LineBoundary:
            span = View().RowAround(offset);
            break;
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary:
            span = View().LineAround(offset);
            break;
        case QAccessible::NoBoundary:
            return {0, all.size()};
    }
    return {span.start, span.end};
}

QString AccessibleTextView::Answer(Span span, int* startOffset, int* endOffset) const {
    *startOffset = int(span.start);
    *endOffset = int(span.end);
    return text(*startOffset, *endOffset);
}

QString AccessibleTextView::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Answer(SpanAt(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleTextView::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const Span at = SpanAt(offset, boundaryType);
    if (at.start == 0 || boundaryType == QAccessible::NoBoundary) {
        return Answer({0, 0}, startOffset, endOffset);
    }
    return Answer(SpanAt(at.start - 1, boundaryType), startOffset, endOffset);
}

QString AccessibleTextView::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    const QString& all = View().Text();
    const Span at = SpanAt(offset, boundaryType);
    qsizetype next = at.end;
    // Past the line break that ends a word, row or line, to what follows it.
    if (boundaryType != QAccessible::CharBoundary && next < all.size() && IsLineBreak(all[next])) {
        next += all[next] == u'\r' && next + 1 < all.size() && all[next + 1] == u'\n' ? 2 : 1;
    }
    if (next >= all.size() || boundaryType == QAccessible::NoBoundary) {
        return Answer({all.size(), all.size()}, startOffset, endOffset);
    }
    const Span after = SpanAt(next, boundaryType);
    return Answer(after.start < at.end ? Span{all.size(), all.size()} : after, startOffset,
                  endOffset);
}

QRect AccessibleTextView::characterRect(int offset) const {
    const QRect inView = View().CharacterRect(offset);
    if (inView.isEmpty()) {
        return {};
    }
    return {View().viewport()->mapToGlobal(inView.topLeft()), inView.size()};
}

int AccessibleTextView::offsetAtPoint(const QPoint& point) const {
    return int(View().OffsetAtPoint(View().viewport()->mapFromGlobal(point)));
}

void AccessibleTextView::scrollToSubstring(int startIndex, int) {
    View().ScrollToOffset(startIndex);
}

// One look for the whole text.
QString AccessibleTextView::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void NotifyTextReplaced(TextView& view, const QString& before) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleTextUpdateEvent event(&view, 0, ShownForReading(before),
                                     ShownForReading(view.Text()));
    QAccessible::updateAccessibility(&event);
}

void NotifyCaretMoved(TextView& view) {
    if (!QAccessible::isActive()) {
        return;
    }
    const qsizetype from = std::min(view.Anchor(), view.CursorPosition());
    const qsizetype to = std::max(view.Anchor(), view.CursorPosition());
    QAccessibleTextSelectionEvent selection(&view, int(from), int(to));
    QAccessible::updateAccessibility(&selection);
    QAccessibleTextCursorEvent caret(&view, int(view.CursorPosition()));
    QAccessible::updateAccessibility(&caret);
}

}  // namespace platform
