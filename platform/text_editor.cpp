/*
 * Edits a long text with keys, mouse, input methods and a menu, and keeps steps to undo and redo.
 * User changes go through Edit, which records a step and then calls Change; Change alone replaces
 * a range, updates the line index, moves the caret and tells listeners. Undo and Redo share Apply,
 * which turns a step into its opposite on the other stack. SetText and AppendText go round Edit
 * and drop the history. Caret moves end in SetSelection, which also ends a run of typing, so that
 * text typed elsewhere gets its own step.
 */
#include "platform/text_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <limits>

#include "platform/clipboard.h"
#include "platform/menu_item.h"
#include "platform/wipe.h"

namespace platform {
namespace {

bool IsBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// What a key gives that belongs in a message: no control characters, which come from Ctrl
// with a letter, Escape, Backspace or Tab.
bool IsTypedText(const QString& text) {
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F;
    });
}

// Ctrl+Y, which other desktops use for redo, besides the desktop's own.
bool IsRedo(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return event->matches(QKeySequence::Redo) ||
           (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier);
}

}  // namespace

TextEditor::TextEditor(QWidget* parent) : TextArea(parent) {
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression, false);
}

QString TextEditor::WithCrLf(const QString& text) {
    // The first pass counts the breaks that are not yet CR LF, so a text without them is returned
    // as it is, still shared. For "a\nb\r\nc" it finds 1, and the result takes exactly 6 + 1 = 7
    // characters.
    qsizetype lone = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        } else if (IsBreak(text[i])) {
            ++lone;
        }
    }
    if (lone == 0) {
        return text;
    }
    QString result;
    result.reserve(text.size() + lone);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!IsBreak(c)) {
            result.append(c);
            continue;
        }
        result.append(u"\r\n");
        // The LF of a pair is skipped, or it would become a second line break on the next turn.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
    }
    return result;
}

QStringView TextEditor::TextAt(qsizetype from, qsizetype to) const {
    // from is settled first, as it is the lower bound for to: a reversed range comes out empty
    // rather than negative.
    from = std::clamp<qsizetype>(from, 0, text_.size());
    to = std::clamp<qsizetype>(to, from, text_.size());
    return QStringView(text_).sliced(from, to - from);
}

// ---- Changing the value

// The program clearing or setting the field takes the old text and every step of its history
// away for good: wiped, so no Undo brings them back and no copy stays in memory.
void TextEditor::SetText(const QString& text) {
    ForgetHistory();
    QString removed = PutText(text);
    // Listeners are given the old text, so it is wiped only after the signals. Edited is not
    // raised, as the change is the program's.
    emit TextChanged(0, removed, text_.size());
    emit CaretMoved(cursor_);
    Release(removed);
}

void TextEditor::AppendText(const QString& more) {
    // Straight to Change rather than through Edit, so the append leaves no step to undo and does
    // not raise Edited.
    ForgetHistory();
    Change(text_.size(), text_.size(), more);
}

void TextEditor::ForgetHistory() {
    ForgetSteps(undo_);
    ForgetSteps(redo_);
    typing_ = false;
}

void TextEditor::ForgetSteps(std::vector<Step>& steps) {
    for (Step& step : steps) {
        Release(step.text);
    }
    steps.clear();
}

// Replaces the range and moves the caret after what went in.
void TextEditor::Change(qsizetype from, qsizetype to, const QString& text) {
    QString removed = text_.mid(from, to - from);
    if (from == 0 && to == text_.size()) {
        QString before = std::exchange(text_, text);  // shares a pasted text, never copies it
        Release(before);
    } else {
        ReplaceInPlace(text_, from, to - from, text);
    }
    // Runs on the text as already changed, with the length taken out and the length put in;
    // layouts made below depend on this index.
    lines_.Update(text_, from, to - from, text.size());
    anchor_ = cursor_ = from + text.size();
    column_ = -1;
    // The range comes first: ScrollTo, called from EnsureCaretVisible, stops at the last page's
    // top, and with the old one a caret in newly added rows could stay below the area.
    UpdateScrollRange();
    EnsureCaretVisible();
    viewport()->update();
    emit TextChanged(from, removed, text.size());
    emit CaretMoved(cursor_);
    Release(removed);
}

void TextEditor::Edit(qsizetype from, qsizetype to, const QString& text, bool typing) {
    if (from == to && text.isEmpty()) {
        return;
    }
    ForgetSteps(redo_);
    Step* last = undo_.empty() ? nullptr : &undo_.back();
    // A run of typing grows one step instead of adding more. Typing "cat" at 10 makes the step
    // {10, "", 1}; the next keys, at 10 + 1 = 11 and at 12, just raise its length to 3, so one
    // Undo takes out the word. Text typed over a selection arrives with typing false and gets a
    // step of its own.
    if (typing && typing_ && from == to && last != nullptr && last->at + last->length == from) {
        last->length += text.size();
    } else {
        undo_.push_back({from, text_.mid(from, to - from), text.size()});
    }
    typing_ = typing;
    Change(from, to, text);
    emit Edited();
}

void TextEditor::Replace(qsizetype from, qsizetype to, const QString& text) {
    from = std::clamp<qsizetype>(from, 0, text_.size());
    to = std::clamp<qsizetype>(to, from, text_.size());
    Edit(from, to, text);
}

void TextEditor::Apply(std::vector<Step>& from, std::vector<Step>& to) {
    if (from.empty()) {
        return;
    }
    Step step = std::move(from.back());
    from.pop_back();
    // The opposite step is read from the text before Change alters it. If "abc" at 5 was replaced
    // by "xy", the step is {5, "abc", 2}; its opposite is {5, "xy", 3}, and "abc" then goes over 5
    // to 7.
    to.push_back({step.at, text_.mid(step.at, step.length), step.text.size()});
    typing_ = false;
    Change(step.at, step.at + step.length, step.text);
    Release(step.text);
    emit Edited();
}

void TextEditor::Undo() {
    Apply(undo_, redo_);
}

void TextEditor::Redo() {
    Apply(redo_, undo_);
}

void TextEditor::TypeText(const QString& text) {
    Edit(SelectionStart(), SelectionEnd(), text, !HasSelection());
}

void TextEditor::DeleteSelection() {
    Edit(SelectionStart(), SelectionEnd(), {});
}

void TextEditor::DeleteTo(qsizetype offset) {
    if (HasSelection()) {
        DeleteSelection();
    } else {
        // The offset may lie on either side of the caret. At the start or end of the text it
        // equals the caret, and Edit ignores the empty range.
        Edit(std::min(cursor_, offset), std::max(cursor_, offset), {});
    }
}

void TextEditor::Cut() {
    if (HasSelection()) {
        Copy();
        DeleteSelection();
    }
}

void TextEditor::Paste() {
    const QString pasted = WithCrLf(Clipboard::GetText());
    if (!pasted.isEmpty() || HasSelection()) {
        Edit(SelectionStart(), SelectionEnd(), pasted);
    }
}

void TextEditor::SelectAll() {
    SetSelection(0, text_.size());
}

// ---- Caret and selection

void TextEditor::SetSelection(qsizetype anchor, qsizetype caret) {
    const bool hadSelection = HasSelection();
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
    cursor_ = std::clamp<qsizetype>(caret, 0, text_.size());
    // Moving the caret ends the run of typing, so what is typed next is undone on its own. Change
    // sets the caret directly, which is why typing itself does not break its run.
    typing_ = false;
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
    if (hadSelection || HasSelection()) {
        emit SelectionChanged();
    }
    emit CaretMoved(cursor_);
    if (hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    }
}

void TextEditor::SetCaretPosition(qsizetype offset, bool keepAnchor) {
    MoveCaret(offset, keepAnchor);
}

void TextEditor::MoveCaret(qsizetype offset, bool keepAnchor, bool keepColumn) {
    if (!keepColumn) {
        column_ = -1;
    }
    SetSelection(keepAnchor ? anchor_ : offset, offset);
}

qsizetype TextEditor::RowStart(qsizetype offset) const {
    const qsizetype line = lines_.LineOf(offset);
    LineLayout layout;
    LayOut(line, layout);
    const QTextLine row = layout.lineForTextPosition(int(offset - lines_.Start(line)));
    return lines_.Start(line) + (row.isValid() ? row.textStart() : 0);
}

qsizetype TextEditor::RowEnd(qsizetype offset) const {
    const qsizetype line = lines_.LineOf(offset);
    LineLayout layout;
    LayOut(line, layout);
    const QTextLine row = layout.lineForTextPosition(int(offset - lines_.Start(line)));
    if (!row.isValid() || row.lineNumber() + 1 >= layout.lineCount()) {
        return lines_.End(text_, line);
    }
    // Before the space the row wrapped at, so the caret stays on this row.
    qsizetype end = lines_.Start(line) + row.textStart() + row.textLength();
    // With "hello " as the row from 0 to 6, the end is 5, since 6 is already the next row's start.
    // The first test keeps the result from falling before the caret.
    if (end > offset && text_[end - 1].isSpace()) {
        --end;
    }
    return end;
}

// The offset `rows` rows below (or above) the caret's, aiming at the caret's column.
qsizetype TextEditor::RowsAway(qsizetype offset, int rows) const {
    // Taken once and kept through further moves up and down, so a caret at x 300 can cross a short
    // row and come back to 300 on a long one. Edits and other caret moves reset it to -1.
    if (column_ < 0) {
        column_ = CaretX(offset);
    }
    const Position at = MovedAsFar(RowOf(offset), rows);
    // Past the last row is the end of the text, before the first its start.
    if (rows != 0) {
        return rows > 0 ? text_.size() : 0;
    }
    LineLayout layout;
    LayOut(at.line, layout);
    const QTextLine row = layout.lineAt(at.row);
    qsizetype local = row.xToCursor(column_);
    // The end of a wrapped row is the start of the next: stay on the row aimed at.
    if (at.row + 1 < layout.lineCount() && local >= row.textStart() + row.textLength()) {
        // For a row from 0 to 6 with another below it, a column past its right edge gives 6, which
        // would be drawn on the next row; 5 is used instead.
        local = row.textStart() + row.textLength() - 1;
    }
    return lines_.Start(at.line) + local;
}

// ---- Keys

bool TextEditor::EditKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (IsRedo(event)) {
        Redo();
    } else if (event->matches(QKeySequence::Cut)) {
        Cut();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::Paste)) {
        Paste();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::InsertParagraphSeparator) ||
               event->matches(QKeySequence::InsertLineSeparator)) {
        // Goes in as typing, so a line break stays in the same undo step as the words around it.
        TypeText(QStringLiteral("\r\n"));
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        DeleteTo(PreviousPosition(cursor_, true));
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        DeleteTo(NextPosition(cursor_, true));
    } else if (event->key() == Qt::Key_Backspace) {
        // Tested by key alone, whatever the modifiers, so deleting a word has to be tried above:
        // Ctrl+Backspace, where the platform uses it for that, carries the same key.
        DeleteTo(PreviousPosition(cursor_, false));
    } else if (event->matches(QKeySequence::Delete)) {
        DeleteTo(NextPosition(cursor_, false));
    } else {
        return false;
    }
    return true;
}

bool TextEditor::MoveKey(QKeyEvent* event) {
    using Where = qsizetype (*)(const TextEditor&, qsizetype);
    // An entry pairs the plain key with its selecting form and the way to find the new offset. The
    // functions capture nothing, so they fit a plain pointer and the table can be static, shared
    // by the editors, with the editor passed in.
    struct Key {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        Where where;
        bool keepsColumn = false;
        int edge = 0;  // a plain move with a selection goes to its start (-1) or end (1)
    };
    static const Key keys[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
         [](const TextEditor& e, qsizetype o) { return e.NextPosition(o, false); }, false, 1},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         [](const TextEditor& e, qsizetype o) { return e.PreviousPosition(o, false); }, false, -1},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord,
         [](const TextEditor& e, qsizetype o) { return e.NextPosition(o, true); }},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord,
         [](const TextEditor& e, qsizetype o) { return e.PreviousPosition(o, true); }},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine,
         [](const TextEditor& e, qsizetype o) { return e.RowsAway(o, 1); }, true},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
         [](const TextEditor& e, qsizetype o) { return e.RowsAway(o, -1); }, true},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage,
         [](const TextEditor& e, qsizetype o) {
             // One row less than a page: 11 rows a page move the caret 10. The lower bound of 1
             // keeps the key working when the area holds a single row.
             return e.RowsAway(o, std::max(1, e.RowsPerPage() - 1));
         },
         true},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage,
         [](const TextEditor& e, qsizetype o) {
             return e.RowsAway(o, -std::max(1, e.RowsPerPage() - 1));
         },
         true},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
         [](const TextEditor& e, qsizetype o) { return e.RowStart(o); }},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine,
         [](const TextEditor& e, qsizetype o) { return e.RowEnd(o); }},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
         [](const TextEditor&, qsizetype) { return qsizetype(0); }},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument,
         [](const TextEditor& e, qsizetype) { return e.Length(); }},
    };
    for (const Key& key : keys) {
        const bool select = event->matches(key.select);
        if (!select && !event->matches(key.move)) {
            continue;
        }
        qsizetype to = key.where(*this, cursor_);
        if (!select && HasSelection() && key.edge != 0) {
            // With 3 to 8 selected, Right goes to 8 and Left to 3, wherever the caret is, instead
            // of a character further on from it.
            to = key.edge > 0 ? SelectionEnd() : SelectionStart();
        }
        MoveCaret(to, select, key.keepsColumn);
        return true;
    }
    return false;
}

void TextEditor::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab moves the focus too: a tab never goes into the message from the keyboard.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!back);
        return;
    }
    if (EditKey(event) || MoveKey(event)) {
        RestartBlink();
        return;
    }
    // Windows reports AltGr as Ctrl with Alt, and on many layouts it types characters such as @,
    // so Ctrl with Alt held still counts as typing.
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                         !(event->modifiers() & Qt::AltModifier);
    if (!command && IsTypedText(event->text())) {
        TypeText(event->text());
        RestartBlink();
        return;
    }
    event->ignore();
}

// ---- Input methods: the pre-edit is shown at the caret and only the commit goes in

void TextEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = WithCrLf(event->commitString());
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        qsizetype from = SelectionStart();
        qsizetype to = SelectionEnd();
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            // The range is given relative to the caret: at 10, a start of -3 and a length of 3
            // mean 7 to 10. It is clamped so that it stays within the text.
            from = std::clamp<qsizetype>(cursor_ + event->replacementStart(), 0, text_.size());
            to = std::clamp<qsizetype>(from + event->replacementLength(), from, text_.size());
        }
        Edit(from, to, commit, from == to);
    }
    // Stored after the commit has gone in, because it belongs at the caret's new place. It stays
    // out of text_ and out of the history; an empty one from the input method takes the earlier
    // one off the screen.
    preedit_ = event->preeditString();
    preeditCursor_ = int(preedit_.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
        }
    }
    viewport()->update();
    event->accept();
}

QVariant TextEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Only the caret's line is offered as context: the whole text may be megabytes.
    const qsizetype line = lines_.LineOf(cursor_);
    const qsizetype start = lines_.Start(line);
    const qsizetype end = lines_.End(text_, line);
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImHints:
            return int(Qt::ImhMultiLine | Qt::ImhNoPredictiveText);
        case Qt::ImCursorRectangle:
            return CharacterRect(cursor_).translated(viewport()->pos());
        case Qt::ImFont:
            return font();
        case Qt::ImCursorPosition:
            return int(cursor_ - start);
        case Qt::ImAnchorPosition:
            // The anchor may be on another line, while positions here count from the start of the
            // caret's line. For a line from 100 to 140, an anchor at 50 is given as 0.
            return int(std::clamp(anchor_, start, end) - start);
        case Qt::ImSurroundingText:
            return TextAt(start, end).toString();
        case Qt::ImCurrentSelection:
            return TextAt(std::max(SelectionStart(), start), std::min(SelectionEnd(), end))
                .toString();
        default:
            return TextArea::inputMethodQuery(query);
    }
}

// ---- Layout and painting

void TextEditor::AddToLine(qsizetype line, QTextLayout& layout) const {
    if (!preedit_.isEmpty() && lines_.LineOf(cursor_) == line) {
        // LayOut calls this for measuring as well as for painting, so caret moves and scrolling
        // see the same wrapping as the screen.
        layout.setPreeditArea(int(cursor_ - lines_.Start(line)), preedit_);
    }
}

bool TextEditor::CaretShown() const {
    return hasFocus() && caretShown_;
}

void TextEditor::DrawCaret(QPainter& painter, const QTextLayout& layout, QPointF origin,
                           int position) const {
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    const int preedit = preedit_.isEmpty() ? 0 : preeditCursor_;
    // The caret stands within the pre-edit: at 4 in the line, with the pre-edit's own caret at 2,
    // it is drawn at 6.
    layout.drawCursor(&painter, origin, position + preedit, width);
}

QRect TextEditor::CharacterRect(qsizetype offset) const {
    const std::optional<QRectF> box = CharacterBox(offset);
    if (!box) {
        return {};
    }
    // Right to left text gives a box of negative width, which becomes 1 here. Rounding goes
    // outward, so fractions of a pixel are still covered.
    return QRectF(box->topLeft(), QSizeF(std::max<qreal>(1, box->width()), box->height()))
        .toAlignedRect();
}

void TextEditor::EnsureCaretVisible() {
    const Position caret = RowOf(cursor_);
    if (caret < top_) {
        ScrollTo(caret);
        return;
    }
    // The highest top that still shows the caret's row at the foot. A top above it moves down just
    // that far; otherwise the row is already in sight and nothing scrolls.
    const Position lowest = TopShowing(caret);
    if (top_ < lowest) {
        ScrollTo(lowest);
    }
}

// ---- Mouse

void TextEditor::mousePressEvent(QMouseEvent* event) {
    const qsizetype at = OffsetAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        MoveCaret(at, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        // What another program selected; this editor never offers a selection of its own.
        const QString selected =
            WithCrLf(QGuiApplication::clipboard()->text(QClipboard::Selection));
        MoveCaret(at, false);
        Edit(at, at, selected);
    }
}

void TextEditor::DragTo(qsizetype offset) {
    MoveCaret(offset, true);
}

void TextEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const qsizetype at = OffsetAt(event->position().toPoint());
    const qsizetype line = lines_.LineOf(at);
    const qsizetype start = lines_.Start(line);
    QString shown = ShownLine(TextAt(start, lines_.End(text_, line)));
    const auto [wordStart, wordEnd] = [&] {
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, shown);
        words.setPosition(int(at - start));
        const bool atWordStart =
            words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem);
        // Inside a word or right after it, the start is the boundary before; at a word's first
        // character it stays. In "ab cd" a double click at 2 selects 0 to 2, and one at 3 selects
        // 3 to 5.
        const qsizetype from =
            atWordStart ? at - start : std::max<qsizetype>(0, words.toPreviousBoundary());
        words.setPosition(int(from));
        const qsizetype next = words.toNextBoundary();
        return std::pair(from, next < 0 ? shown.size() : next);
    }();
    Release(shown);
    SetSelection(start + wordStart, start + wordEnd);
}

void TextEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const auto add = [&menu, this](const QString& label, QKeySequence::StandardKey key, auto act,
                                   bool enabled) {
        QAction* item = AddMenuItem(menu, label, key);
        connect(item, &QAction::triggered, this, act);
        item->setEnabled(enabled);
    };
    add(tr("&Undo"), QKeySequence::Undo, &TextEditor::Undo, CanUndo());
    add(tr("&Redo"), QKeySequence::Redo, &TextEditor::Redo, CanRedo());
    menu.addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, &TextEditor::Cut, HasSelection());
    add(tr("&Copy"), QKeySequence::Copy, &TextEditor::Copy, HasSelection());
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    add(tr("&Paste"), QKeySequence::Paste, &TextEditor::Paste,
        offered != nullptr && offered->hasText());
    menu.addAction(tr("Delete"), this, &TextEditor::DeleteSelection)->setEnabled(HasSelection());
    menu.addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, &TextEditor::SelectAll, !text_.isEmpty());
    menu.exec(event->globalPos());
}

// ---- Focus and the caret's blinking

void TextEditor::focusInEvent(QFocusEvent* event) {
    TextArea::focusInEvent(event);
    RestartBlink();
}

void TextEditor::focusOutEvent(QFocusEvent* event) {
    TextArea::focusOutEvent(event);
    // CaretShown also asks for the focus, so the repaint takes the caret away whatever phase the
    // blinking was in.
    blink_.stop();
    viewport()->update();
}

void TextEditor::RestartBlink() {
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0) {
        // The flash time covers on and off together: at 1000 ms the caret changes every 500. At 0
        // or less it stays lit, without a timer.
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
}

void TextEditor::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) {
        TextArea::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    // Repaints just the caret's surroundings, not the whole area, at each blink; 2 pixels on
    // either side leave room for its width.
    viewport()->update(CharacterRect(cursor_).adjusted(-2, 0, 2, 0));
}

}  // namespace platform
