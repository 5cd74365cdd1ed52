/*
 * Carries a text editor's changes out to screen readers and their requests back in. The
 * constructor connects to the editor's signals, whose handlers send each change as an
 * accessibility event about the editor. In the other direction, questions about spans, caret moves
 * and edits become calls on the editor, with the offsets of edits passed through Clamped first.
 */
#include "platform/accessible_text_editor.h"

#include <memory>

#include "platform/text_editor.h"

namespace platform {
namespace {

// Taking an rvalue lets callers build the event in place, although Qt wants a pointer; the
// temporary lives until the call returns.
void Tell(QAccessibleEvent&& event) {
    if (QAccessible::isActive()) {
        QAccessible::updateAccessibility(&event);
    }
}

// Changes are told as they happen, for the editor's whole life: the interface lives as long.
void TellChangesOf(TextEditor* editor) {
    // The editor is also the context object, so the connection ends with it and the captured
    // pointer never outlives it.
    QObject::connect(
        editor, &TextEditor::TextChanged, editor,
        [editor](qsizetype at, const QString& removed, qsizetype added) {
            // Tell checks this too, but only after its arguments are built: without this line each
            // edit would prepare text that nobody hears.
            if (!QAccessible::isActive()) {
                return;
            }
            // The removal goes out before the insertion, both at the same offset. Replacing three
            // characters at 5 with two is told as three removed at 5, then two inserted at 5.
            if (!removed.isEmpty()) {
                Tell(QAccessibleTextRemoveEvent(editor, int(at), ShownForReading(removed)));
            }
            // A paste over everything is the whole value: told shared, not copied.
            if (added > 0 && added == editor->Text().size()) {
                Tell(QAccessibleTextInsertEvent(editor, int(at), ShownForReading(editor->Text())));
            } else if (added > 0) {
                Tell(QAccessibleTextInsertEvent(editor, int(at),
                                                ShownForReading(editor->TextAt(at, at + added))));
            }
        });
    // An edit or the program's new text also ends a selection, without a selection change of
    // its own: the reader, which last heard of a selection, is told it is gone.
    auto selectionTold = std::make_shared<bool>(editor->HasSelection());
    // Both connections hold a copy of this lambda, so the flag is shared through a pointer:
    // whichever signal comes, the other sees what was last told.
    const auto tellSelection = [editor, selectionTold] {
        *selectionTold = editor->HasSelection();
        Tell(QAccessibleTextSelectionEvent(editor, int(editor->SelectionStart()),
                                           int(editor->SelectionEnd())));
    };
    QObject::connect(editor, &TextEditor::CaretMoved, editor,
                     [editor, selectionTold, tellSelection](qsizetype offset) {
                         // Only the step from a told selection to none sends the extra event,
                         // ahead of the caret's. It clears the flag, so further caret moves send
                         // the caret alone.
                         if (*selectionTold && !editor->HasSelection()) {
                             tellSelection();
                         }
                         Tell(QAccessibleTextCursorEvent(editor, int(offset)));
                     });
    QObject::connect(editor, &TextEditor::SelectionChanged, editor, tellSelection);
}

}  // namespace

// Each construction connects anew: a second interface for the same editor would have every change
// told twice.
AccessibleTextEditor::AccessibleTextEditor(TextEditor* editor) : AccessibleTextArea(editor) {
    TellChangesOf(editor);
}

const TextEditor& AccessibleTextEditor::Editor() const {
    // The unchecked cast holds because the constructor accepts nothing but a TextEditor.
    return *static_cast<const TextEditor*>(widget());
}

TextEditor& AccessibleTextEditor::Editor() {
    return *static_cast<TextEditor*>(widget());
}

void* AccessibleTextEditor::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::EditableTextInterface) {
        // The cast must come before the pointer turns into void*: this base lies at its own
        // address within the object, and the caller casts straight back to it.
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return AccessibleTextArea::interface_cast(type);
}

QAccessible::State AccessibleTextEditor::state() const {
    QAccessible::State state = AccessibleTextArea::state();
    state.editable = true;
    return state;
}

AccessibleTextEditor::Span AccessibleTextEditor::SpanAround(
    qsizetype offset, QAccessible::TextBoundaryType boundary) const {
    if (boundary == QAccessible::WordBoundary) {
        const TextEditor::Span word = Editor().WordAt(offset);
        return {word.start, word.end};
    }
    const qsizetype line = Editor().DisplayLineOf(offset);
    return {Editor().DisplayLineStart(line), Editor().DisplayLineEnd(line)};
}

void AccessibleTextEditor::PutCaret(qsizetype offset) {
    Editor().SetCaretPosition(offset);
}

void AccessibleTextEditor::BringIntoView(qsizetype offset) {
    Editor().SetCaretPosition(offset);
}

void AccessibleTextEditor::deleteText(int startOffset, int endOffset) {
    Editor().Replace(Clamped(startOffset), Clamped(endOffset), {});
}

void AccessibleTextEditor::insertText(int offset, const QString& text) {
    // An insertion replaces an empty range: at offset 4 it replaces 4 to 4, so nothing is removed.
    Editor().Replace(Clamped(offset), Clamped(offset), text);
}

void AccessibleTextEditor::replaceText(int startOffset, int endOffset, const QString& text) {
    Editor().Replace(Clamped(startOffset), Clamped(endOffset), text);
}

}  // namespace platform
