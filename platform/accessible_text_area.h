#pragma once
// A screen reader's way into a TextArea, the view's and the editor's alike: the text as the area
// shows it (a control character as its visible symbol, line breaks as they are, so offsets are
// the value's own), the caret, the selection, the text around an offset by character, word or
// line, and where a character stands. Each question reads only the part it answers from and
// lays out at most one display line, whatever the length of the text.

#include <QAccessibleWidget>

namespace platform {

class TextArea;

class AccessibleTextArea : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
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

    using QAccessibleWidget::text;

  protected:
    explicit AccessibleTextArea(TextArea* area);

    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    const TextArea& Area() const;
    TextArea& Area();
    qsizetype Clamped(int offset) const;

    // The word, the line or the paragraph that holds offset, as the area reads them. Each of
    // these gets an offset inside the text.
    virtual Span SpanAround(qsizetype offset, QAccessible::TextBoundaryType boundary) const = 0;
    virtual void PutCaret(qsizetype offset) = 0;
    virtual void BringIntoView(qsizetype offset) = 0;

  private:
    Span SpanAt(qsizetype offset, QAccessible::TextBoundaryType boundary) const;
    QString Answer(Span span, int* startOffset, int* endOffset) const;
};

// What the area shows for part of its text, as a screen reader is to read it.
QString ShownForReading(QStringView part);
// The same for a whole string: the string itself, shared, when it shows as it is.
QString ShownForReading(const QString& text);

}  // namespace platform
