#include "platform/accessible_text_editor.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/accessible_text_view.h"
#include "platform/text_editor.h"

namespace platform {
namespace {

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

void Tell(QAccessibleEvent&& event) {
    if (QAccessible::isActive()) {
        QAccessible::updateAccessibility(&event);
    }
}

// Changes are told as they happen, for the editor's whole life: the interface lives as long.
void TellChangesOf(TextEditor* editor) {
    QObject::connect(
        editor, &TextEditor::TextChanged, editor,
        [editor](qsizetype at, const QString& removed, qsizetype added) {
            if (!QAccessible::isActive()) {
                return;
            }
            if (!removed.isEmpty()) {
                Tell(QAccessibleTextRemoveEvent(editor, int(at), ShownForReading(removed)));
            }
            if (added > 0) {
                Tell(QAccessibleTextInsertEvent(editor, int(at),
                                                ShownForReading(editor->TextAt(at, at + added))));
            }
        });
    QObject::connect(editor, &TextEditor::CaretMoved, editor, [editor](qsizetype offset) {
        Tell(QAccessibleTextCursorEvent(editor, int(offset)));
    });
    QObject::connect(editor, &TextEditor::SelectionChanged, editor, [editor] {
        Tell(QAccessibleTextSelectionEvent(editor, int(editor->SelectionStart()),
                                           int(editor->SelectionEnd())));
    });
}

}  // namespace

AccessibleTextEditor::AccessibleTextEditor(TextEditor* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {
    TellChangesOf(editor);
}

const TextEditor& AccessibleTextEditor::Editor() const {
    return *static_cast<const TextEditor*>(widget());
}

TextEditor& AccessibleTextEditor::Editor() {
    return *static_cast<TextEditor*>(widget());
}

void* AccessibleTextEditor::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleTextEditor::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

qsizetype AccessibleTextEditor::Clamped(int offset) const {
    return std::clamp<qsizetype>(offset, 0, Editor().Length());
}

void AccessibleTextEditor::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && Editor().HasSelection()) {
        *startOffset = int(Editor().SelectionStart());
        *endOffset = int(Editor().SelectionEnd());
    }
}

int AccessibleTextEditor::selectionCount() const {
    return Editor().HasSelection() ? 1 : 0;
}

void AccessibleTextEditor::addSelection(int startOffset, int endOffset) {
    Editor().SetSelection(Clamped(startOffset), Clamped(endOffset));
}

void AccessibleTextEditor::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Editor().SetCaretPosition(Editor().CaretPosition());
    }
}

void AccessibleTextEditor::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Editor().SetSelection(Clamped(startOffset), Clamped(endOffset));
    }
}

int AccessibleTextEditor::cursorPosition() const {
    return int(Editor().CaretPosition());
}

void AccessibleTextEditor::setCursorPosition(int position) {
    Editor().SetCaretPosition(Clamped(position));
}

int AccessibleTextEditor::characterCount() const {
    return int(Editor().Length());
}

QString AccessibleTextEditor::text(int startOffset, int endOffset) const {
    const qsizetype from = Clamped(startOffset);
    const qsizetype to = endOffset < 0 ? Editor().Length() : std::max(from, Clamped(endOffset));
    return ShownForReading(Editor().TextAt(from, to));
}

AccessibleTextEditor::Span AccessibleTextEditor::SpanAt(
    qsizetype offset, QAccessible::TextBoundaryType boundary) const {
    const TextEditor& editor = Editor();
    const qsizetype size = editor.Length();
    offset = std::clamp<qsizetype>(offset, 0, size);
    if (boundary == QAccessible::NoBoundary) {
        return {0, size};
    }
    if (boundary == QAccessible::CharBoundary) {
        const QStringView around =
            editor.TextAt(std::max<qsizetype>(0, offset - 1), std::min(size, offset + 2));
        const qsizetype base = std::max<qsizetype>(0, offset - 1);
        qsizetype at = offset;
        if (at > 0 && at < size && around[at - base].isLowSurrogate() &&
            around[at - 1 - base].isHighSurrogate()) {
            --at;
        }
        const bool pair = at + 1 < size && around.size() > at + 1 - base &&
                          around[at - base].isHighSurrogate() &&
                          around[at + 1 - base].isLowSurrogate();
        return {at, std::min(size, at + (pair ? 2 : 1))};
    }
    const qsizetype line = editor.DisplayLineOf(offset);
    const qsizetype start = editor.DisplayLineStart(line);
    const qsizetype end = editor.DisplayLineEnd(line);
    if (boundary != QAccessible::WordBoundary) {
        return {start, end};
    }
    const QString shown = ShownForReading(editor.TextAt(start, end));
    const qsizetype at = std::min(offset, end) - start;
    if (shown.isEmpty()) {
        return {offset, offset};
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, shown);
    finder.setPosition(at == shown.size() ? at - 1 : at);
    const qsizetype from = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
    const qsizetype to = finder.toNextBoundary();
    return {start + std::max<qsizetype>(0, from), start + (to < 0 ? shown.size() : to)};
}

QString AccessibleTextEditor::Answer(Span span, int* startOffset, int* endOffset) const {
    *startOffset = int(span.start);
    *endOffset = int(span.end);
    return text(*startOffset, *endOffset);
}

QString AccessibleTextEditor::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    return Answer(SpanAt(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleTextEditor::textBeforeOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    const Span at = SpanAt(offset, boundaryType);
    if (at.start == 0 || boundaryType == QAccessible::NoBoundary) {
        return Answer({0, 0}, startOffset, endOffset);
    }
    qsizetype before = at.start - 1;
    // Back over a CR LF as one break, onto the line it ends.
    if (boundaryType != QAccessible::CharBoundary && before > 0 &&
        Editor().TextAt(before - 1, before + 1) == u"\r\n") {
        --before;
    }
    return Answer(SpanAt(before, boundaryType), startOffset, endOffset);
}

QString AccessibleTextEditor::textAfterOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    const qsizetype size = Editor().Length();
    const Span at = SpanAt(offset, boundaryType);
    qsizetype next = at.end;
    if (boundaryType != QAccessible::CharBoundary && next < size &&
        IsLineBreak(Editor().TextAt(next, next + 1)[0])) {
        next += Editor().TextAt(next, std::min(size, next + 2)) == u"\r\n" ? 2 : 1;
    }
    if (next >= size || boundaryType == QAccessible::NoBoundary) {
        return Answer({size, size}, startOffset, endOffset);
    }
    const Span after = SpanAt(next, boundaryType);
    return Answer(after.start < at.end ? Span{size, size} : after, startOffset, endOffset);
}

QRect AccessibleTextEditor::characterRect(int offset) const {
    const QRect inView = Editor().CharacterRect(Clamped(offset));
    if (inView.isEmpty()) {
        return {};
    }
    return {Editor().viewport()->mapToGlobal(inView.topLeft()), inView.size()};
}

int AccessibleTextEditor::offsetAtPoint(const QPoint& point) const {
    const QPoint inView = Editor().viewport()->mapFromGlobal(point);
    return Editor().viewport()->rect().contains(inView) ? int(Editor().OffsetAt(inView)) : -1;
}

void AccessibleTextEditor::scrollToSubstring(int startIndex, int) {
    Editor().SetCaretPosition(Clamped(startIndex));
}

QString AccessibleTextEditor::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleTextEditor::deleteText(int startOffset, int endOffset) {
    Editor().Replace(Clamped(startOffset), Clamped(endOffset), {});
}

void AccessibleTextEditor::insertText(int offset, const QString& text) {
    Editor().Replace(Clamped(offset), Clamped(offset), text);
}

void AccessibleTextEditor::replaceText(int startOffset, int endOffset, const QString& text) {
    Editor().Replace(Clamped(startOffset), Clamped(endOffset), text);
}

}  // namespace platform
