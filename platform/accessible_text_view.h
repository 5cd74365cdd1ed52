#pragma once
// A screen reader's way into a TextView (platform/accessible_text_area.h), read-only: the text
// around an offset by row on screen, or by display line for a sentence or a paragraph.

#include "platform/accessible_text_area.h"

namespace platform {

class TextView;

class AccessibleTextView : public AccessibleTextArea {
  public:
    explicit AccessibleTextView(TextView* view);

    QAccessible::State state() const override;

  protected:
    Span SpanAround(qsizetype offset, QAccessible::TextBoundaryType boundary) const override;
    void PutCaret(qsizetype offset) override;
    void BringIntoView(qsizetype offset) override;

  private:
    const TextView& View() const;
    TextView& View();
};

// Tell screen readers, when one listens, that the view's text or caret changed.
void NotifyTextReplaced(TextView& view, const QString& before);
void NotifyCaretMoved(TextView& view);

}  // namespace platform
