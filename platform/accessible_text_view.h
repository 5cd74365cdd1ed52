#pragma once
// A screen reader's way into a TextView: the text as the view shows it (a control character as
// its visible symbol, line breaks as they are, so offsets are the value's own), the caret, the
// selection, and the text around an offset by character, word, row on screen or line. Each
// question reads only the part it answers from and lays out at most one display line, whatever
// the length of the text.

#include <QAccessibleWidget>

namespace platform {

class TextView;

class AccessibleTextView : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleTextView(TextView* view);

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

  private:
    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    const TextView& View() const;
    TextView& View();
    Span SpanAt(qsizetype offset, QAccessible::TextBoundaryType boundary) const;
    QString Answer(Span span, int* startOffset, int* endOffset) const;
};

// What the view shows for part of its text, as a screen reader is to read it.
QString ShownForReading(QStringView part);

// Tell screen readers, when one listens, that the view's text or caret changed.
void NotifyTextReplaced(TextView& view, const QString& before);
void NotifyCaretMoved(TextView& view);

}  // namespace platform
