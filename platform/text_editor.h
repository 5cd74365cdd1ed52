#pragma once
// An editor for texts of any length: the value is held once, exactly as it will be read back,
// with an index of its display lines, and only the lines on screen are laid out. Typed and
// pasted line breaks go in as CR LF; every other character, whatever it is, is kept as it came.
// A long line is folded on screen only.
//
// Selecting never offers the selection to other programs (the message is a secret), but a
// middle click pastes what another program selected. Tab and Shift+Tab move the focus on.

#include <QBasicTimer>
#include <vector>

#include "platform/text_area.h"

namespace platform {

class TextEditor : public TextArea {
    Q_OBJECT
  public:
    explicit TextEditor(QWidget* parent);

    qsizetype Length() const { return text_.size(); }
    // A part of the value, without copying the rest.
    QStringView TextAt(qsizetype from, qsizetype to) const;
    // From the program: the undo history goes, and the caret goes to the start or the end.
    void SetText(const QString& text);
    void AppendText(const QString& more);

    // The user's edit of a range, undoable; a line break in `text` is kept as it is.
    void Replace(qsizetype from, qsizetype to, const QString& text);

    qsizetype CaretPosition() const { return cursor_; }
    // Moves the caret; with keepAnchor the selection runs from where it began.
    void SetCaretPosition(qsizetype offset, bool keepAnchor = false);
    void SetSelection(qsizetype anchor, qsizetype caret) override;

    qsizetype DisplayLineOf(qsizetype offset) const { return lines_.LineOf(offset); }
    qsizetype DisplayLineStart(qsizetype line) const { return lines_.Start(line); }
    qsizetype DisplayLineEnd(qsizetype line) const { return lines_.End(text_, line); }
    QRect CharacterRect(qsizetype offset) const override;
    using TextArea::OffsetAt;

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    void Undo();
    void Redo();
    void Cut();
    void Paste();
    void DeleteSelection();
    void SelectAll();

    // Line breaks of any kind as CR LF, in one pass; the same string when there is none other.
    static QString WithCrLf(const QString& text);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  signals:
    // Every change, by the user or the program: `removed` was at `at`, `added` units are now.
    void TextChanged(qsizetype at, const QString& removed, qsizetype added);
    // A change made by the user only.
    void Edited();
    void CaretMoved(qsizetype offset);
    void SelectionChanged();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    void AddToLine(qsizetype line, QTextLayout& layout) const override;
    bool CaretShown() const override;
    void DrawCaret(QPainter& painter, const QTextLayout& layout, QPointF origin,
                   int position) const override;
    void DragTo(qsizetype offset) override;

  private:
    // Undoing puts `text` back at `at` in place of the `length` units there now.
    struct Step {
        qsizetype at = 0;
        QString text;
        qsizetype length = 0;
    };

    void Change(qsizetype from, qsizetype to, const QString& text);
    void ForgetHistory();
    static void ForgetSteps(std::vector<Step>& steps);
    void Edit(qsizetype from, qsizetype to, const QString& text, bool typing = false);
    void Apply(std::vector<Step>& from, std::vector<Step>& to);
    void TypeText(const QString& text);
    bool EditKey(QKeyEvent* event);
    bool MoveKey(QKeyEvent* event);
    void DeleteTo(qsizetype offset);

    qsizetype RowStart(qsizetype offset) const;
    qsizetype RowEnd(qsizetype offset) const;
    qsizetype RowsAway(qsizetype offset, int rows) const;
    void MoveCaret(qsizetype offset, bool keepAnchor, bool keepColumn = false);

    void EnsureCaretVisible();
    void RestartBlink();

    mutable qreal column_ = -1;  // where Up and Down aim, or -1 for the caret's own place
    QString preedit_;
    int preeditCursor_ = 0;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    bool typing_ = false;  // the last undo step is typing that the next character joins
    bool caretShown_ = true;
    QBasicTimer blink_;
};

}  // namespace platform
