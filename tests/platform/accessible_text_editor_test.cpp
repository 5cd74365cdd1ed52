// A screen reader reviews and edits the message box through its text interfaces: the text as
// typed, read back by character, word and line, the caret and the selection, and edits that
// change the value exactly.
#include <QAccessible>
#include <QtTest>

#include "platform/text_box.h"
#include "shown_text_box.h"

namespace {

// "Dear Ann," Return "Meet me" typed into a message box.
struct Typed : ShownTextBox {
    // Return goes in as a key press of its own and becomes CR LF in the value. The text is
    // therefore 9 + 2 + 7 = 18 characters long, and its second line starts at 11, the offsets the
    // tests below count on.
    Typed() : ShownTextBox({.multiLine = true}) {
        QTest::keyClicks(box.Editor(), "Dear Ann,");
        QTest::keyClick(box.Editor(), Qt::Key_Return);
        QTest::keyClicks(box.Editor(), "Meet me");
    }
};

}  // namespace

class AccessibleTextEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void readsWhatWasTyped() {
        Typed typed;
        QCOMPARE(typed.Accessible().role(), QAccessible::EditableText);
        QVERIFY(typed.Accessible().state().editable);
        QCOMPARE(typed.Text().characterCount(), 18);
        QCOMPARE(typed.Text().text(0, 18), "Dear Ann,\r\nMeet me");
        QCOMPARE(typed.Text().cursorPosition(), 18);
        int start = 0;
        int end = 0;
        // Offset 12 is the first "e" of "Meet", which runs from 11 up to, but not including, 15.
        QCOMPARE(typed.Text().textAtOffset(12, QAccessible::WordBoundary, &start, &end), "Meet");
        QCOMPARE(std::pair(start, end), std::pair(11, 15));
        // A line is given without its CR LF.
        QCOMPARE(typed.Text().textAtOffset(3, QAccessible::LineBoundary, &start, &end),
                 "Dear Ann,");
        QCOMPARE(typed.Text().textAfterOffset(3, QAccessible::LineBoundary, &start, &end),
                 "Meet me");
        QCOMPARE(typed.Text().textBeforeOffset(12, QAccessible::LineBoundary, &start, &end),
                 "Dear Ann,");
        QCOMPARE(typed.Text().textAtOffset(12, QAccessible::CharBoundary, &start, &end), "e");
    }

    void caretAndSelection() {
        Typed typed;
        typed.Text().setSelection(0, 11, 15);
        int start = 0;
        int end = 0;
        typed.Text().selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(11, 15));
        QCOMPARE(typed.Text().selectionCount(), 1);
        // Placing the caret also drops the selection made above, so the count falls to 0.
        typed.Text().setCursorPosition(4);
        QCOMPARE(typed.Text().cursorPosition(), 4);
        QCOMPARE(typed.Text().selectionCount(), 0);
    }

    void editsChangeTheValueExactly() {
        Typed typed;
        // The three edits build on each other, so each offset counts in the text the previous one
        // left.
        typed.Editing().insertText(0, "Hi ");
        QCOMPARE(typed.box.Text(), "Hi Dear Ann,\r\nMeet me");
        // After the insertion "Dear" stands at 3 to 7, the end not included; the replacement may
        // be longer than what it replaces.
        typed.Editing().replaceText(3, 7, "Dearest");
        QCOMPARE(typed.box.Text(), "Hi Dearest Ann,\r\nMeet me");
        typed.Editing().deleteText(0, 3);
        QCOMPARE(typed.box.Text(), "Dearest Ann,\r\nMeet me");
    }

    void controlCharactersReadAsTheirSymbols() {
        TestWindow window;
        platform::TextBox box(&window, {0, 0, 4500, 3000}, {.multiLine = true});
        // The NUL is set through the box instead of typed, and before the window is shown.
        box.SetText(QString("a") + QChar(0) + "b");
        window.Show();
        QCoreApplication::processEvents();
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(box.Editor())->textInterface();
        // One symbol replaces one character, U+2400 for the NUL, so the length stays 3 and offsets
        // still match the value.
        QCOMPARE(text->text(0, 3), QString("a") + QChar(0x2400) + "b");
    }
};

QTEST_MAIN(AccessibleTextEditorTest)
#include "accessible_text_editor_test.moc"
