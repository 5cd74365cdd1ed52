/*
 * Turns a screen reader's questions and requests into calls on a text view, and tells readers of
 * the view's changes. The class does not listen for changes itself: the code that changes the view
 * calls the notify functions afterwards, as they read the new text, selection and caret from it.
 */
#include "platform/accessible_text_view.h"

#include "platform/text_view.h"

namespace platform {

AccessibleTextView::AccessibleTextView(TextView* view) : AccessibleTextArea(view) {}

const TextView& AccessibleTextView::View() const {
    return *static_cast<const TextView*>(widget());
}

TextView& AccessibleTextView::View() {
    return *static_cast<TextView*>(widget());
}

QAccessible::State AccessibleTextView::state() const {
    QAccessible::State state = AccessibleTextArea::state();
    state.readOnly = true;
    return state;
}

AccessibleTextView::Span AccessibleTextView::SpanAround(
    qsizetype offset, QAccessible::TextBoundaryType boundary) const {
    TextView::Span span;
    switch (boundary) {
        case QAccessible::WordBoundary:
            span = View().WordAround(offset);
            break;
        case QAccessible::LineBoundary:
            span = View().RowAround(offset);
            break;
        default:
            // Any boundary but word and line ends here, so a sentence is not sought by its
            // punctuation.
            span = View().LineAround(offset);
            break;
    }
    return {span.start, span.end};
}

void AccessibleTextView::PutCaret(qsizetype offset) {
    // The caret is an empty selection: offset 7 selects 7 to 7, which also ends an earlier
    // selection.
    View().SetSelection(offset, offset);
}

void AccessibleTextView::BringIntoView(qsizetype offset) {
    View().ScrollToOffset(offset);
}

// The caller must keep the old text before changing the view, which by now holds the new one.
void NotifyTextReplaced(TextView& view, const QString& before) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleTextUpdateEvent event(&view, 0, ShownForReading(before),
                                     ShownForReading(view.Text()));
    QAccessible::updateAccessibility(&event);
    // A new text puts the caret at its start and ends any selection.
    NotifyCaretMoved(view);
}

void NotifyCaretMoved(TextView& view) {
    if (!QAccessible::isActive()) {
        return;
    }
    // Sent even when nothing is selected, so that a reader drops a selection it heard of earlier.
    QAccessibleTextSelectionEvent selection(&view, int(view.SelectionStart()),
                                            int(view.SelectionEnd()));
    QAccessible::updateAccessibility(&selection);
    QAccessibleTextCursorEvent caret(&view, int(view.CursorPosition()));
    QAccessible::updateAccessibility(&caret);
}

}  // namespace platform
