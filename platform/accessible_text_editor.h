#pragma once
// A screen reader's way into a TextEditor (platform/accessible_text_area.h), with edits: the
// text around an offset by display line for a line, a sentence or a paragraph; changes of the
// text, the caret and the selection are told as they happen.

#include "platform/accessible_text_area.h"

namespace platform {

class TextEditor;

class AccessibleTextEditor : public AccessibleTextArea, public QAccessibleEditableTextInterface {
  public:
    explicit AccessibleTextEditor(TextEditor* editor);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  protected:
    Span SpanAround(qsizetype offset, QAccessible::TextBoundaryType boundary) const override;
    void PutCaret(qsizetype offset) override;
    void BringIntoView(qsizetype offset) override;

  private:
    const TextEditor& Editor() const;
    TextEditor& Editor();
};

}  // namespace platform
