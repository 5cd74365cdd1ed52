// The message editor does what a user expects of a text box, and its value stays exactly what
// was typed or pasted: line breaks as CR LF, every other character as it came.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <random>

#include "platform/clipboard.h"
#include "platform/context_menu_key.h"
#include "platform/display_lines.h"
#include "platform/text_editor.h"

namespace {

// Builds the string unit by unit, so a NUL in the middle is kept; a QString made from a C string
// literal would end there. The paste case with tab, NBSP, 0 and separators relies on this: seven
// units go in and the caret is expected at 7.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (char16_t unit : units) {
        text.append(QChar(unit));
    }
    return text;
}

using Input = std::function<void(platform::TextEditor&)>;

// The keys are copied into a vector because the lambda runs long after the call that made it, when
// the array behind the initializer list is gone. Each pair is sent to the editor as a press and a
// release, in list order.
Input Keys(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> list(keys);
    return [list](platform::TextEditor& editor) {
        for (const auto& [key, modifiers] : list) {
            QTest::keyClick(&editor, key, modifiers);
        }
    };
}

Input Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return Keys({{key, modifiers}});
}

// The text goes in as one key click per character, not as one insertion. The cases that undo "abc"
// or "ab" with a single Ctrl+Z therefore test that the editor joins separate keystrokes into one
// step.
Input Typed(const QString& text) {
    return [text](platform::TextEditor& editor) { QTest::keyClicks(&editor, text); };
}

// Holds copies of both inputs and runs them in order on the same editor. Longer sequences are made
// by nesting, as Then(Then(a, b), Then(c, d)).
Input Then(Input first, Input second) {
    return [first, second](platform::TextEditor& editor) {
        first(editor);
        second(editor);
    };
}

// The clipboard is filled when the input runs, not when the case is built. The whole table is
// built before its first case runs, so filling it earlier would leave just the last text there for
// all the paste cases.
Input Pasted(const QString& text) {
    return [text](platform::TextEditor& editor) {
        platform::Clipboard::SetText(text);
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    };
}

// The caret ends up at the second offset, so the order of the arguments matters: a key or paste
// that follows acts with the caret at that end.
Input Selecting(qsizetype anchor, qsizetype caret) {
    return [anchor, caret](platform::TextEditor& editor) { editor.SetSelection(anchor, caret); };
}

// Offsets count UTF-16 units of the value, so CR LF and a surrogate pair are two each: three line
// breaks typed into an empty editor leave the caret at 6. The caret position is set before the
// input runs, and an input that starts with Selecting replaces it.
struct Case {
    const char* name;
    QString initial;
    qsizetype caret;  // where the caret is put before the input
    Input input;
    QString text;
    qsizetype caretAfter;
    qsizetype anchorAfter;  // the other end of the selection, the caret itself when none
};

constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto None = Qt::NoModifier;

std::vector<Case> Cases() {
    // One character held as two units. After "x" it ends at offset 3, and one Backspace there must
    // leave the caret at 1, not at 2 with half of the pair still in the text.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Two rows worked through: in "abc\r\ndef" the second line starts at 5, so from 6 Home goes to
    // 5 and Shift+End selects to 8 with the anchor left at 5. In "abc\r\nd\r\nghi" the caret
    // starts in column 2, is held to the end of the one-letter line, and must still reach column 2
    // of the last line, 8 + 2 = 10.
    return {
        {"typing", "", 0, Typed("Dear Ann"), "Dear Ann", 8, 8},
        {"typing in the middle", "ac", 1, Typed("b"), "abc", 2, 2},
        {"Return, Shift+Return, keypad Enter", "", 0,
         Then(Keys({{Qt::Key_Return, None}, {Qt::Key_Return, Shift}}),
              Keys({{Qt::Key_Enter, Qt::KeypadModifier}})),
         "\r\n\r\n\r\n", 6, 6},
        {"NBSP typed", "", 0, Typed(QString("5") + QChar(0xA0) + "pm"),
         QString("5") + QChar(0xA0) + "pm", 4, 4},
        {"Tab, Shift+Tab and Ctrl+Tab insert nothing", "ab", 2,
         Keys({{Qt::Key_Tab, None}, {Qt::Key_Backtab, Shift}, {Qt::Key_Tab, Ctrl}}), "ab", 2, 2},
        {"control keys insert nothing", "ab", 2,
         Keys({{Qt::Key_Escape, None}, {Qt::Key_B, Ctrl}, {Qt::Key_Q, Ctrl}}), "ab", 2, 2},
        {"Backspace takes CR LF as one", "a\r\nb", 3, Key(Qt::Key_Backspace), "ab", 1, 1},
        {"Delete takes CR LF as one", "a\r\nb", 1, Key(Qt::Key_Delete), "ab", 1, 1},
        {"Backspace takes a lone LF", "a\nb", 2, Key(Qt::Key_Backspace), "ab", 1, 1},
        {"Backspace takes a surrogate pair whole", "x" + smile, 3, Key(Qt::Key_Backspace), "x", 1,
         1},
        {"Left steps over CR LF", "a\r\nb", 3, Key(Qt::Key_Left), "a\r\nb", 1, 1},
        {"Right steps over CR LF", "a\r\nb", 1, Key(Qt::Key_Right), "a\r\nb", 3, 3},
        {"Right steps over a surrogate pair", smile + "x", 0, Key(Qt::Key_Right), smile + "x", 2,
         2},
        {"Shift+Right selects, typing replaces", "hello", 0,
         Then(Keys({{Qt::Key_Right, Shift}, {Qt::Key_Right, Shift}}), Typed("J")), "Jllo", 1, 1},
        {"Left with a selection goes to its start", "hello", 0,
         Then(Selecting(1, 4), Key(Qt::Key_Left)), "hello", 1, 1},
        {"Ctrl+A then Backspace", "a\r\nb", 0, Keys({{Qt::Key_A, Ctrl}, {Qt::Key_Backspace, None}}),
         "", 0, 0},
        {"Ctrl+Right moves by word", "one two three", 0, Key(Qt::Key_Right, Ctrl), "one two three",
         4, 4},
        {"Ctrl+Shift+Left selects a word", "one two three", 13, Key(Qt::Key_Left, Ctrl | Shift),
         "one two three", 8, 13},
        {"Ctrl+Backspace deletes a word", "one two", 7, Key(Qt::Key_Backspace, Ctrl), "one ", 4, 4},
        {"Home and End of a line", "abc\r\ndef", 6,
         Then(Key(Qt::Key_Home), Key(Qt::Key_End, Shift)), "abc\r\ndef", 8, 5},
        {"Ctrl+Home and Ctrl+End", "abc\r\ndef", 6,
         Keys({{Qt::Key_Home, Ctrl}, {Qt::Key_End, Ctrl | Shift}}), "abc\r\ndef", 8, 0},
        {"Down and Up keep the column", "abc\r\nd\r\nghi", 2,
         Keys({{Qt::Key_Down, None}, {Qt::Key_Down, None}}), "abc\r\nd\r\nghi", 10, 10},
        {"Up from the first line goes to the start", "abc", 2, Key(Qt::Key_Up), "abc", 0, 0},
        {"typing is undone as one step", "x", 1, Then(Typed("abc"), Key(Qt::Key_Z, Ctrl)), "x", 1,
         1},
        {"redo after undo", "", 0,
         Then(Typed("ab"), Keys({{Qt::Key_Z, Ctrl}, {Qt::Key_Z, Ctrl | Shift}})), "ab", 2, 2},
        {"Ctrl+Y redoes too", "", 0,
         Then(Typed("ab"), Keys({{Qt::Key_Z, Ctrl}, {Qt::Key_Y, Ctrl}})), "ab", 2, 2},
        {"undo after a move starts a new step", "", 0,
         Then(Then(Typed("ab"), Key(Qt::Key_Left)), Then(Typed("X"), Key(Qt::Key_Z, Ctrl))), "ab",
         1, 1},
        {"a new edit after undo leaves nothing to redo", "one two", 7,
         Then(Then(Typed(" three"), Key(Qt::Key_Z, Ctrl)),
              Then(Then(Key(Qt::Key_Home), Typed("X")),
                   Keys({{Qt::Key_Y, Ctrl}, {Qt::Key_Z, Ctrl | Shift}}))),
         "Xone two", 1, 1},
        {"undo of a paste gives back the selection it replaced", "keep XXX", 0,
         Then(Then(Selecting(5, 8), Pasted("new\n")), Key(Qt::Key_Z, Ctrl)), "keep XXX", 8, 8},
        {"undo of Backspace", "a\r\nb", 3, Keys({{Qt::Key_Backspace, None}, {Qt::Key_Z, Ctrl}}),
         "a\r\nb", 3, 3},
        {"pasted LF becomes CR LF", "", 0, Pasted("one\ntwo\n"), "one\r\ntwo\r\n", 10, 10},
        {"pasted CR becomes CR LF", "", 0, Pasted("one\rtwo"), "one\r\ntwo", 8, 8},
        {"pasted CR LF stays", "", 0, Pasted("one\r\ntwo"), "one\r\ntwo", 8, 8},
        {"pasted LF CR is two breaks", "", 0, Pasted("a\n\rb"), "a\r\n\r\nb", 6, 6},
        {"pasted tab, NBSP, controls and separators are kept", "", 0,
         Pasted(Units({'\t', 0xA0, 0, 0x1B, 0x85, 0x2028, 0x2029})),
         Units({'\t', 0xA0, 0, 0x1B, 0x85, 0x2028, 0x2029}), 7, 7},
        {"paste after a lone CR does not join it", "a\r", 2, Pasted("\nb"), "a\r\r\nb", 5, 5},
        {"paste replaces the selection", "a-b", 0, Then(Selecting(1, 2), Pasted("+")), "a+b", 2, 2},
        {"cut", "hello", 0, Then(Selecting(0, 2), Key(Qt::Key_X, Ctrl)), "llo", 0, 0},
        {"cut then paste elsewhere", "ab", 0,
         Then(Then(Selecting(0, 1), Key(Qt::Key_X, Ctrl)),
              Then(Key(Qt::Key_End), Key(Qt::Key_V, Ctrl))),
         "ba", 2, 2},
    };
}

}  // namespace

// Tests of keys, focus and mouse put the editor in a window that is shown; tests of the value
// alone use an editor without a parent. The last two tests leave the editor out and hold
// platform::DisplayLines, the index of line starts, against one built afresh. Slots ending in
// _data supply the rows for the slot of the same name.
class TextEditorTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs this before each test function, so no test pastes what an earlier one left. The
    // cases of behavesAsAUserExpects run within one function and share the clipboard, which is why
    // those that paste first copy, cut or set their own text.
    void init() { platform::Clipboard::SetText({}); }

    void behavesAsAUserExpects() {
        // A failed QVERIFY2 returns from the function, so the cases after the first failure are
        // not run. The name in each message tells which case it was.
        for (const Case& c : Cases()) {
            // The window is declared before its child so that the editor is destroyed first and
            // takes itself off the window. The other way round, the window would delete an editor
            // that lives on the stack.
            QWidget window;
            platform::TextEditor editor(&window);
            editor.resize(400, 300);
            window.show();
            editor.setFocus();
            // The text goes in before the caret, whose offset refers to it. Setting the text also
            // leaves nothing to undo, so a Ctrl+Z in the input can take back only what the input
            // itself did.
            editor.SetText(c.initial);
            editor.SetCaretPosition(c.caret);

            c.input(editor);

            const QByteArray name = c.name;
            // Percent-encoding makes the differences visible in a failure: CR LF prints as %0D%0A
            // and NBSP as %C2%A0, where the raw text would look like plain breaks and spaces.
            QVERIFY2(editor.Text() == c.text,
                     name + ": " + editor.Text().toUtf8().toPercentEncoding());
            QVERIFY2(editor.CaretPosition() == c.caretAfter,
                     name + ": caret " + QByteArray::number(editor.CaretPosition()));
            // The editor gives the selection as an ordered start and end, so the anchor is
            // whichever end the caret is not at. After Ctrl+Shift+Left from 13 the selection is 8
            // to 13 with the caret at 8, which makes the anchor 13. With no selection both ends
            // are the caret.
            const qsizetype anchor = editor.SelectionStart() == editor.CaretPosition()
                                         ? editor.SelectionEnd()
                                         : editor.SelectionStart();
            QVERIFY2(anchor == c.anchorAfter, name + ": anchor " + QByteArray::number(anchor));
        }
    }

    // Dragging selects from where the button went down; Shift+click extends; a double click
    // takes the word.
    void mouseSelects() {
        QWidget window;
        platform::TextEditor editor(&window);
        editor.resize(400, 200);
        window.show();
        // The points to click are taken from character rectangles, so the window has to be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        editor.SetText("alpha beta\r\ngamma");
        QWidget* surface = editor.viewport();
        // Offset 6 is the "b" of "beta". "gamma" starts at 12, because the CR LF before it takes
        // offsets 10 and 11.
        const QRect beta = editor.CharacterRect(6);
        const QRect gamma = editor.CharacterRect(12);
        QVERIFY(!beta.isEmpty() && !gamma.isEmpty());

        // One pixel in from the character's left edge, so that the point stands for the offset
        // before the character and not the one after it.
        QTest::mousePress(surface, Qt::LeftButton, {}, beta.topLeft() + QPoint(1, 2));
        // The move with the button held is what makes this a drag; it crosses the line break, so
        // the selection from 6 to 12 includes the CR LF.
        QTest::mouseMove(surface, gamma.topLeft() + QPoint(1, 2));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, gamma.topLeft() + QPoint(1, 2));
        QCOMPARE(editor.SelectionStart(), 6);
        QCOMPARE(editor.SelectionEnd(), 12);

        // A plain click drops the dragged selection and sets a new anchor at 2, from which the
        // Shift+click extends to 8.
        QTest::mouseClick(surface, Qt::LeftButton, {},
                          editor.CharacterRect(2).topLeft() + QPoint(1, 2));
        QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier,
                          editor.CharacterRect(8).topLeft() + QPoint(1, 2));
        QCOMPARE(editor.SelectionStart(), 2);
        QCOMPARE(editor.SelectionEnd(), 8);

        // Offset 7 is inside "beta", not at its start, so the selection has to grow both ways to
        // give the whole word.
        QTest::mouseDClick(surface, Qt::LeftButton, {}, editor.CharacterRect(7).center());
        QCOMPARE(editor.TextAt(editor.SelectionStart(), editor.SelectionEnd()).toString(),
                 QString("beta"));
        QTest::mouseDClick(surface, Qt::LeftButton, {}, editor.CharacterRect(1).center());
        QCOMPARE(editor.TextAt(editor.SelectionStart(), editor.SelectionEnd()).toString(),
                 QString("alpha"));
    }

    void copyAndCutPutExactlyTheSelectionOnTheClipboard() {
        platform::TextEditor editor(nullptr);
        // The offsets are a 0, CR 1, LF 2, NBSP 3, b 4. Selecting 1 to 4 takes the break and the
        // NBSP, and a clipboard that turned either into an LF or a plain space would fail the
        // comparison.
        editor.SetText(Units({'a', '\r', '\n', 0xA0, 'b'}));
        editor.SetSelection(1, 4);
        editor.Copy();
        QCOMPARE(platform::Clipboard::GetText(), Units({'\r', '\n', 0xA0}));
        // The copy left the text as it was, so the old offsets still hold: 3 to 5 is the NBSP and
        // "b", and "a\r\n" remains.
        editor.SetSelection(3, 5);
        editor.Cut();
        QCOMPARE(platform::Clipboard::GetText(), Units({0xA0, 'b'}));
        QCOMPARE(editor.Text(), QString("a\r\n"));
    }

    // A text read back is the text held, not a copy of it.
    void readingTheValueSharesIt() {
        platform::TextEditor editor(nullptr);
        const QString pasted(100000, QChar('x'));
        platform::Clipboard::SetText(pasted);
        editor.Paste();
        // Compares the addresses of the character data, not the characters. constData() is used
        // because data() could detach a shared QString and so make the very copy the test looks
        // for.
        QCOMPARE(editor.Text().constData(), editor.Text().constData());
        // The string read is kept while the editor is asked again, so its buffer stays in use and
        // an equal address can only mean shared data.
        const QString read = editor.Text();
        QCOMPARE(read.constData(), editor.Text().constData());
    }

    void tabMovesTheFocusOnAndBack() {
        QWidget window;
        // Tab order follows the order in which the children are created, so the two line edits
        // must be made on either side of the editor.
        QLineEdit before(&window);
        platform::TextEditor editor(&window);
        QLineEdit after(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_Tab);
        // Focus counts only in the active window, and activation may come late, so the check is
        // repeated for a while instead of being made once.
        QTRY_VERIFY(after.hasFocus());
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(before.hasFocus());
        editor.setFocus();
        // Ctrl+Tab is expected to move on just as Tab does. The last check confirms that none of
        // the three keys left a tab character in the text.
        QTest::keyClick(&editor, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(after.hasFocus());
        QCOMPARE(editor.Text(), QString());
    }

    // A dead key's accent arrives as pre-edit and only the composed letter goes in.
    void inputMethodPreeditAndCommit() {
        QWidget window;
        platform::TextEditor editor(&window);
        window.show();
        editor.setFocus();
        editor.SetText("caf");
        editor.SetCaretPosition(3);
        QSignalSpy edited(&editor, &platform::TextEditor::Edited);

        // An event with pre-edit text and no commit string: neither the value nor the count of
        // user edits may change.
        QInputMethodEvent preedit(QString::fromUtf8("\xC2\xB4"), {});
        QApplication::sendEvent(&editor, &preedit);
        QCOMPARE(editor.Text(), QString("caf"));
        QCOMPARE(edited.count(), 0);

        // The commit adds one letter of one unit, so the caret goes from 3 to 4, and the whole
        // composition counts as a single edit.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("\xC3\xA9"));
        QApplication::sendEvent(&editor, &commit);
        QCOMPARE(editor.Text(), QString::fromUtf8("caf\xC3\xA9"));
        QCOMPARE(editor.CaretPosition(), 4);
        QCOMPARE(edited.count(), 1);

        // An input method that corrects what came before the caret.
        QInputMethodEvent correct;
        // The replacement starts one unit before the caret and is one unit long: with the caret at
        // 4 it takes the accented letter at 3 and puts "e" there.
        correct.setCommitString("e", -1, 1);
        QApplication::sendEvent(&editor, &correct);
        QCOMPARE(editor.Text(), QString("cafe"));

        // What the input method is told about stays within the caret's line.
        editor.SetText("first\r\nsecond");
        // "second" starts at 7, after five letters and CR LF, so offset 10 in the text is position
        // 3 within the line.
        editor.SetCaretPosition(10);
        QCOMPARE(editor.inputMethodQuery(Qt::ImSurroundingText).toString(), QString("second"));
        QCOMPARE(editor.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
    }

    void contextMenuOffersTheEditingCommands() {
        QWidget window;
        platform::TextEditor editor(&window);
        editor.resize(300, 200);
        window.show();
        editor.SetText("one two");
        editor.SetSelection(0, 4);
        // init() has emptied the clipboard, so Paste needs something to offer.
        platform::Clipboard::SetText("x");
        QStringList labels;
        QList<bool> enabled;
        // The timer is set before the menu is opened because sending the event does not return
        // until the menu has closed. The lambda runs inside the menu's own event loop, which is
        // also why it can capture the locals by reference.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    // A menu text may carry its shortcut after a tab character; only the part
                    // before it is compared.
                    labels.append(action->text().section(u'\t', 0, 0));
                    enabled.append(action->isEnabled());
                }
            }
            const QList<QAction*> actions = menu->actions();
            const auto del = std::find_if(actions.begin(), actions.end(),
                                          [](QAction* a) { return a->text() == "Delete"; });
            QVERIFY(del != actions.end());
            (*del)->trigger();
            // Triggering an action from code does not close the menu, and the test cannot go on
            // until it is closed.
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, {10, 10},
                                editor.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(editor.viewport(), &event);

        QCOMPARE(labels, QStringList({"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete",
                                      "Select All"}));
        // Undo and Redo are disabled because SetText left no history; Cut, Copy and Delete have
        // the selection 0 to 4 to work on.
        QCOMPARE(enabled, QList<bool>({false, false, true, true, true, true, true}));
        QCOMPARE(editor.Text(), QString("two"));
        // Delete from the menu counts as the user's own edit: it takes "one " and can be undone,
        // unlike a change made by the program.
        QVERIFY(editor.CanUndo());
    }

    // Opened from the keyboard, the menu starts on its first usable item, which a screen reader
    // then names; opened by the mouse, on none (platform/context_menu_key.h).
    void contextMenuStartsOnTheFirstUsableItemFromTheKeyboard_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("active");
        // Undo and Redo come first in the menu but are disabled here, so the first usable item is
        // Cut. The empty text in the mouse row stands for a menu with no active item.
        QTest::newRow("keyboard") << int(QContextMenuEvent::Keyboard) << "Cu&t";
        QTest::newRow("mouse") << int(QContextMenuEvent::Mouse) << "";
    }

    void contextMenuStartsOnTheFirstUsableItemFromTheKeyboard() {
        QFETCH(int, reason);
        QFETCH(QString, active);
        platform::InstallContextMenuKey();
        QWidget window;
        platform::TextEditor editor(&window);
        editor.resize(300, 200);
        window.show();
        editor.SetText("one two");
        editor.SetSelection(0, 4);  // nothing to undo or redo: the first two items are disabled
        // Starts with a text that no row expects, so a menu that never opened is not taken for one
        // that opened with no active item, which gives "".
        QString seen = "(no menu)";
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu != nullptr) {
                seen = menu->activeAction() != nullptr ? menu->activeAction()->text() : "";
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Reason(reason), {10, 10},
                                editor.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(editor.viewport(), &event);
        QCOMPARE(seen, active);
        // Opening and closing the menu must not run the item it starts on: Cut would have removed
        // "one ".
        QCOMPARE(editor.Text(), QString("one two"));
    }

    void programChangesAreNotUserEditsAndClearUndo() {
        platform::TextEditor editor(nullptr);
        // The spies are connected before the first change, so their counts cover all three:
        // Replace raises both signals, while SetText and AppendText raise only TextChanged.
        QSignalSpy edited(&editor, &platform::TextEditor::Edited);
        QSignalSpy changed(&editor, &platform::TextEditor::TextChanged);
        editor.Replace(0, 0, "typed");
        QCOMPARE(edited.count(), 1);
        editor.SetText("set");
        editor.AppendText("+more");
        QCOMPARE(editor.Text(), QString("set+more"));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(changed.count(), 3);
        // The appended text starts at 3, the length of "set", and adds 5 units; these are the
        // first and third arguments of the last TextChanged.
        QCOMPARE(changed.last().at(0).toLongLong(), 3);
        QCOMPARE(changed.last().at(2).toLongLong(), 5);
        QVERIFY(!editor.CanUndo());
    }

    // What the program puts in a field (clearing it among others) cannot be undone from the
    // keyboard, nor can an edit from before it be redone: the old text would come back.
    void programChangesLeaveNothingToUndoOrRedo() {
        using Program = std::function<void(platform::TextEditor&)>;
        // Each change is tried on two histories. Without the undo the editor is empty when the
        // program acts, so appending gives "!"; with it the deletion has been taken back, and
        // appending gives "draft one!".
        const struct {
            const char* name;
            Program program;
            QString afterEdits;  // the program's change after the user typed, then deleted all
            QString afterUndo;   // the same after the deletion was undone
        } cases[] = {
            {"cleared", [](platform::TextEditor& e) { e.SetText({}); }, "", ""},
            {"set", [](platform::TextEditor& e) { e.SetText("new"); }, "new", "new"},
            {"appended to", [](platform::TextEditor& e) { e.AppendText("!"); }, "!", "draft one!"},
        };
        for (const auto& c : cases) {
            // The first pass leaves only steps to undo; the second also leaves one to redo, the
            // deletion. The program's change has to clear both kinds.
            for (const bool undone : {false, true}) {
                QWidget window;
                platform::TextEditor editor(&window);
                window.show();
                editor.setFocus();
                editor.SetText("draft");
                editor.SetCaretPosition(5);
                QTest::keyClicks(&editor, " one");
                QTest::keyClick(&editor, Qt::Key_A, Ctrl);
                QTest::keyClick(&editor, Qt::Key_Backspace);
                if (undone) {
                    QTest::keyClick(&editor, Qt::Key_Z, Ctrl);
                }
                c.program(editor);
                const QByteArray name = QByteArray(c.name) + (undone ? " after undo" : "");
                const QString expected = undone ? c.afterUndo : c.afterEdits;
                // The keys are sent as well as the state being asked for below, so a shortcut that
                // reached an old step in spite of CanUndo would be caught too. Redo is tried with
                // both of its key combinations.
                QTest::keyClick(&editor, Qt::Key_Z, Ctrl);
                QVERIFY2(editor.Text() == expected, name + ", Undo: " + editor.Text().toUtf8());
                QTest::keyClick(&editor, Qt::Key_Y, Ctrl);
                QTest::keyClick(&editor, Qt::Key_Z, Ctrl | Shift);
                QVERIFY2(editor.Text() == expected, name + ", Redo: " + editor.Text().toUtf8());
                QVERIFY2(!editor.CanUndo() && !editor.CanRedo(), name);
            }
        }
    }

    // Ctrl+End in a long text brings its last line on screen with the caret.
    void caretStaysOnScreen() {
        QWidget window;
        platform::TextEditor editor(&window);
        editor.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString text;
        for (int line = 0; line < 5000; ++line) {
            text += QString("line %1\r\n").arg(line);
        }
        editor.SetText(text + "last");
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        // The caret stands after the last character here, and its rectangle is still expected to
        // be non-empty.
        QVERIFY(!editor.CharacterRect(editor.CaretPosition()).isEmpty());
        // A point six pixels above the bottom of the viewport must fall on the last line, so the
        // view has to have scrolled the whole way down, not just far enough to change.
        QCOMPARE(editor.DisplayLineOf(editor.OffsetAt({20, editor.viewport()->height() - 6})),
                 5000);
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(editor.OffsetAt({4, 6}), 0);
    }

    // The index of display lines after an edit is the one built afresh from the new text.
    void lineIndexFollowsEdits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("added");
        const QString longLine(3000, QChar('y'));
        // In the first three rows the edit changes a break next to it, so the index has to look
        // back before the edit. An LF put in at 2 turns "a\rb" into "a\r\nb", and the second line
        // then starts at 3 instead of 2.
        QTest::newRow("LF after a lone CR") << "a\rb" << 2 << 0 << "\n";
        QTest::newRow("LF out of CR LF") << "a\r\nb" << 2 << 1 << "";
        QTest::newRow("CR before an LF") << "a\nb" << 1 << 0 << "\r";
        QTest::newRow("into a folded line") << longLine << 10 << 0 << "zz";
        // The new break splits a line that is already folded, so the folds after offset 1500 have
        // to be counted again from the new line start.
        QTest::newRow("break into a folded line") << longLine + "\r\nend" << 1500 << 0 << "\r\n";
        // Taking out the two units of the break joins two lines of 3000 into one of 6000, and the
        // folds of the second half move.
        QTest::newRow("folded line joined") << longLine + "\r\n" + longLine << 3000 << 2 << "";
        QTest::newRow("at the end") << "a\r\n" << 3 << 0 << "b\r";
        // Removes all six units, so the index must come down to that of an empty text.
        QTest::newRow("everything") << "a\r\nb\nc" << 0 << 6 << "";
        // The pair stands at units 1023 and 1024, across the place where a fold would fall after
        // 1024 units. The "b" put in at the start moves it to 1024 and 1025, so the fold that had
        // to avoid splitting it changes place.
        QTest::newRow("surrogates at a fold")
            << QString(1023, QChar('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") + longLine << 0
            << 0 << "b";
    }
    void lineIndexFollowsEdits() {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, added);
        platform::DisplayLines lines;
        lines.Build(text);
        // The text is changed first, since Update is given the new text together with where the
        // edit was, how many units went and how many came.
        text.replace(at, removed, added);
        lines.Update(text, at, removed, added.size());
        platform::DisplayLines fresh;
        fresh.Build(text);
        // The counts are compared first, so the loop asks for no line that the updated index
        // lacks.
        QCOMPARE(lines.Count(), fresh.Count());
        for (qsizetype line = 0; line < fresh.Count(); ++line) {
            QCOMPARE(lines.Start(line), fresh.Start(line));
        }
    }

    void lineIndexFollowsManyRandomEdits() {
        // The fixed seed gives the same edits on each run, so a failure can be repeated.
        std::mt19937 random(12);
        const char16_t pieces[] = {u'a', u' ', u'\r', u'\n', 0xD83D};
        QString text;
        platform::DisplayLines lines;
        lines.Build(text);
        for (int edit = 0; edit < 3000; ++edit) {
            // The range includes the end of the text, so some edits append. An edit can also land
            // between a CR and its LF or inside a surrogate pair.
            const qsizetype at = text.isEmpty() ? 0 : random() % (text.size() + 1);
            // Takes 0 to 3 units but no more than are left after the edit's place; at the very end
            // that is 0.
            const qsizetype removed = std::min<qsizetype>(random() % 4, text.size() - at);
            QString added;
            for (int n = random() % 700; n > 0; --n) {
                const char16_t c = pieces[random() % 5];
                added.append(QChar(c));
                // The high surrogate is inserted together with a low one. Halves on their own can
                // still arise when a later edit removes or splits part of a pair.
                if (c == 0xD83D) {
                    added.append(QChar(0xDE00));
                }
            }
            text.replace(at, removed, added);
            lines.Update(text, at, removed, added.size());
            // One index is carried through all 3000 edits and compared after each hundredth, so an
            // error that stays in it shows up at the next comparison without a full rebuild for
            // each edit.
            if (edit % 100 == 99) {
                platform::DisplayLines fresh;
                fresh.Build(text);
                QCOMPARE(lines.Count(), fresh.Count());
                for (qsizetype line = 0; line < fresh.Count(); ++line) {
                    QCOMPARE(lines.Start(line), fresh.Start(line));
                }
            }
        }
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// the class because Q_OBJECT is used in a source file, and its generated code needs the class
// definition.
QTEST_MAIN(TextEditorTest)
#include "text_editor_test.moc"
