#pragma once
// A screen reader's way into a TextEditor: the text as the editor shows it (control characters
// as their visible symbols, line breaks as they are), the caret, the selection, the text around
// an offset by character, word or line, and edits; changes of the text, the caret and the
// selection are told as they happen. Each question reads only the part it answers from.

#include <QAccessibleWidget>

namespace platform {

class TextEditor;

class AccessibleTextEditor : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
  public:
    explicit AccessibleTextEditor(TextEditor* editor);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    using QAccessibleWidget::text;

  private:
    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    const TextEditor& Editor() const;
    TextEditor& Editor();
    qsizetype Clamped(int offset) const;
    Span SpanAt(qsizetype offset, QAccessible::TextBoundaryType boundary) const;
    QString Answer(Span span, int* startOffset, int* endOffset) const;
};

}  // namespace platform
