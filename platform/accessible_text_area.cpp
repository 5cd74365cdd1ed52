/*
 * Lets a screen reader read, select and move in a TextArea through Qt's text interface, with
 * offsets counted in UTF-16 units. Offsets that come in are clamped to the text; text that goes
 * out passes through ShownForReading, which replaces unit for unit and so keeps offsets valid.
 * Questions about the piece at, before or after an offset go through SpanAt, which finds
 * characters itself and leaves words, rows and lines to SpanAround; Answer then stores the limits
 * and reads the text.
 */
#include "platform/accessible_text_area.h"

#include <algorithm>

#include "platform/display_lines.h"
#include "platform/text_area.h"

namespace platform {
namespace {

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

}  // namespace

namespace {

// A unit read as something other than itself: a control character but tab and the line breaks.
bool ReadAsSymbol(char16_t c) {
    // Single & and | keep this free of branches, which the block loop below needs. 0x1B, 0x7F and
    // 0x85 count; tab and 0xA0 do not. A unit that ShownCharacter changes must be covered here
    // too, or a whole text holding it would be shared unchanged.
    return ((c < 0x20) & (c != u'\t') & (c != u'\r') & (c != u'\n')) | ((c >= 0x7F) & (c < 0xA0));
}

// Tested a block at a time, without early exits inside it, so that it runs in vector instructions.
bool AnyReadAsSymbol(QStringView text) {
    constexpr qsizetype kBlock = 64;
    const char16_t* units = text.utf16();
    qsizetype i = 0;
    // 150 units make two blocks of 64, and the 22 left over go to the plain loop below. Leaving
    // between blocks costs at most 63 units read after a hit.
    for (; text.size() - i >= kBlock; i += kBlock) {
        unsigned any = 0;
        for (qsizetype k = 0; k < kBlock; ++k) {
            any |= unsigned(ReadAsSymbol(units[i + k]));
        }
        if (any != 0) {
            return true;
        }
    }
    for (; i < text.size(); ++i) {
        if (ReadAsSymbol(units[i])) {
            return true;
        }
    }
    return false;
}

}  // namespace

// A text as a whole, as each change is told, is nearly always read as it is: it is then shared,
// not copied, so that telling a change of megabytes builds nothing.
QString ShownForReading(const QString& text) {
    // The explicit view picks the other overload; passing the string itself would call this
    // function again without end.
    return AnyReadAsSymbol(text) ? ShownForReading(QStringView(text)) : text;
}

QString ShownForReading(QStringView part) {
    QString shown(part.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < part.size(); ++i) {
        // Line breaks bypass ShownCharacter, so a reader still finds where lines end.
        shown[i] = IsLineBreak(part[i]) ? part[i] : ShownCharacter(part[i]);
    }
    return shown;
}

AccessibleTextArea::AccessibleTextArea(TextArea* area)
    : QAccessibleWidget(area, QAccessible::EditableText) {}

// The cast holds because the constructor takes nothing but a TextArea.
const TextArea& AccessibleTextArea::Area() const {
    return *static_cast<const TextArea*>(widget());
}

TextArea& AccessibleTextArea::Area() {
    return *static_cast<TextArea*>(widget());
}

void* AccessibleTextArea::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleTextArea::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

qsizetype AccessibleTextArea::Clamped(int offset) const {
    // The end of the text is itself a valid offset, for the caret: in 10 units, -1 becomes 0 and
    // 25 becomes 10.
    return std::clamp<qsizetype>(offset, 0, Area().Text().size());
}

void AccessibleTextArea::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && Area().HasSelection()) {
        *startOffset = int(Area().SelectionStart());
        *endOffset = int(Area().SelectionEnd());
    }
}

int AccessibleTextArea::selectionCount() const {
    return Area().HasSelection() ? 1 : 0;
}

void AccessibleTextArea::addSelection(int startOffset, int endOffset) {
    // The area has one selection at most, so adding one replaces what was selected.
    Area().SetSelection(Clamped(startOffset), Clamped(endOffset));
}

void AccessibleTextArea::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        // Putting the caret where it already stands gives up the selection without losing the
        // place.
        PutCaret(Area().CursorPosition());
    }
}

void AccessibleTextArea::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Area().SetSelection(Clamped(startOffset), Clamped(endOffset));
    }
}

int AccessibleTextArea::cursorPosition() const {
    return int(Area().CursorPosition());
}

void AccessibleTextArea::setCursorPosition(int position) {
    PutCaret(Clamped(position));
}

int AccessibleTextArea::characterCount() const {
    return int(Area().Text().size());
}

QString AccessibleTextArea::text(int startOffset, int endOffset) const {
    const qsizetype from = Clamped(startOffset);
    // A negative end means the end of the text, and an end before the start gives nothing: in 10
    // units, (4, -1) reads 4 to 10 and (6, 2) is empty.
    const qsizetype to = endOffset < 0 ? Area().Text().size() : std::max(from, Clamped(endOffset));
    if (from == 0 && to == Area().Text().size()) {
        return ShownForReading(Area().Text());  // the whole text, shared when it reads as it is
    }
    return ShownForReading(QStringView(Area().Text()).sliced(from, to - from));
}

AccessibleTextArea::Span AccessibleTextArea::SpanAt(qsizetype offset,
                                                    QAccessible::TextBoundaryType boundary) const {
    const QString& all = Area().Text();
    offset = std::clamp<qsizetype>(offset, 0, all.size());
    if (boundary == QAccessible::NoBoundary) {
        return {0, all.size()};
    }
    if (boundary != QAccessible::CharBoundary) {
        return SpanAround(offset, boundary);
    }
    // An offset inside a surrogate pair steps back to its start: in a text of "a", an emoji of two
    // units and "b", offset 2 becomes 1 and the span is 1 to 3. A lone surrogate stands as one
    // character.
    if (offset > 0 && offset < all.size() && all[offset].isLowSurrogate() &&
        all[offset - 1].isHighSurrogate()) {
        --offset;
    }
    const bool pair = offset + 1 < all.size() && all[offset].isHighSurrogate() &&
                      all[offset + 1].isLowSurrogate();
    // At the end of the text the limit makes the span empty instead of reaching past it.
    return {offset, std::min(all.size(), offset + (pair ? 2 : 1))};
}

QString AccessibleTextArea::Answer(Span span, int* startOffset, int* endOffset) const {
    *startOffset = int(span.start);
    *endOffset = int(span.end);
    return text(*startOffset, *endOffset);
}

QString AccessibleTextArea::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Answer(SpanAt(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleTextArea::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const Span at = SpanAt(offset, boundaryType);
    if (at.start == 0 || boundaryType == QAccessible::NoBoundary) {
        return Answer({0, 0}, startOffset, endOffset);
    }
    const QString& all = Area().Text();
    // The unit just before this piece belongs to the previous one or to the break between them. In
    // "ab\r\ncd", with the second line starting at 4, this is 3, the LF; the step below makes it
    // 2, where the first line ends. By characters, CR and LF stay two pieces.
    qsizetype before = at.start - 1;
    // Back over a CR LF as one break, onto the line it ends.
    if (boundaryType != QAccessible::CharBoundary && before > 0 && all[before - 1] == u'\r' &&
        all[before] == u'\n') {
        --before;
    }
    return Answer(SpanAt(before, boundaryType), startOffset, endOffset);
}

QString AccessibleTextArea::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    const QString& all = Area().Text();
    const Span at = SpanAt(offset, boundaryType);
    qsizetype next = at.end;
    // Past the line break that ends a word, row or line, to what follows it.
    if (boundaryType != QAccessible::CharBoundary && next < all.size() && IsLineBreak(all[next])) {
        // In "ab\r\ncd", a first line ending at 2 moves on to 4. A break that ends the text leads
        // to its end, and the answer is then empty.
        next += all[next] == u'\r' && next + 1 < all.size() && all[next + 1] == u'\n' ? 2 : 1;
    }
    if (next >= all.size() || boundaryType == QAccessible::NoBoundary) {
        return Answer({all.size(), all.size()}, startOffset, endOffset);
    }
    const Span after = SpanAt(next, boundaryType);
    // A span that reaches back before the end of the current piece is not a following one; giving
    // it could make a reader that steps forward hear the same text again.
    return Answer(after.start < at.end ? Span{all.size(), all.size()} : after, startOffset,
                  endOffset);
}

QRect AccessibleTextArea::characterRect(int offset) const {
    const QRect inView = Area().CharacterRect(Clamped(offset));
    // Without this, an empty rectangle would be given a place on the screen as if the character
    // were there.
    if (inView.isEmpty()) {
        return {};
    }
    return {Area().viewport()->mapToGlobal(inView.topLeft()), inView.size()};
}

int AccessibleTextArea::offsetAtPoint(const QPoint& point) const {
    return int(Area().OffsetAtPoint(Area().viewport()->mapFromGlobal(point)));
}

void AccessibleTextArea::scrollToSubstring(int startIndex, int) {
    BringIntoView(Clamped(startIndex));
}

// One look for the whole text.
QString AccessibleTextArea::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    // No attributes, over a range that covers the whole text, tells a reader that nothing changes
    // further on.
    return {};
}

}  // namespace platform
