// A read-only multi-line box shows its value through a view that indexes the value's lines
// instead of copying it: what the view shows per line, what it copies out, and where it
// scrolls to.
#include <QScrollBar>
#include <QtTest>

#include "platform/clipboard.h"
#include "platform/display_lines.h"
#include "platform/form.h"
#include "platform/look.h"
#include "platform/text_box.h"
#include "platform/text_view.h"

namespace {

// Maroon and peach are far enough from each other and from black and white that the pixel tests
// can tell text, caret and frame from the ground by exact colour.
const platform::TextBoxLook kReadOnly{.multiLine = true,
                                      .readOnly = true,
                                      .font = platform::ComicSans975Bold,
                                      .foreground = platform::Maroon,
                                      .background = platform::Peach};
// A marker put on the clipboard before a copy. If it is still there afterwards, nothing was
// copied; an empty clipboard would mean something else, namely that the copy cleared it.
const QString kUntouched = "clipboard before the test";
// One character outside the BMP, so two UTF-16 units: positions after it move on by two, and a cut
// between the two units would break it.
const QString kGrinning = QString::fromUtf8("\U0001F600");

// Builds a string unit by unit, because a plain literal can't carry these values: a QString made
// from a char pointer ends at the first NUL, and bytes above 0x7F are read as UTF-8.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (char16_t unit : units) {
        text.append(QChar(unit));
    }
    return text;
}

// Both ends are included and no break follows the last line, so NumberedLines(0, 99) has exactly
// 100 lines and the line with index n reads "line n". The scrolling tests rely on this to turn a
// line index back into text.
QString NumberedLines(int from, int to) {
    QStringList lines;
    for (int line = from; line <= to; ++line) {
        lines.append(QString("line %1").arg(line));
    }
    return lines.join("\r\n");
}

// Large enough for the 4500 by 3000 box of ShownBox and for the two boxes one below the other in
// the Tab test.
class Window : public platform::Form {
  public:
    Window() : Form({"Test", {0, 0, 6000, 6000}}) {}
};

// A shown read-only box and its view, ready for keys.
struct ShownBox {
    // The events are processed before the constructor returns, so that those already queued by
    // showing and focusing are handled before a test sends keys or takes a picture.
    explicit ShownBox(const QString& text) : box(&window, {0, 0, 4500, 3000}, kReadOnly, text) {
        window.Show();
        box.SetFocus();
        QCoreApplication::processEvents();
    }
    // Holds only for a box whose editor is a TextView, as with kReadOnly here; for an editor of
    // another class the cast gives null.
    platform::TextView& View() { return *qobject_cast<platform::TextView*>(box.Editor()); }
    // Without the caret and the focus frame, which only one view at a time shows.
    QImage Picture() {
        // The focus is not given back, so a picture with the focus has to be taken before the
        // first call of Picture(). Keys still arrive afterwards, because QTest::keyClick sends
        // them straight to the widget it is given.
        View().clearFocus();
        return FocusedPicture();
    }
    // Grabs the viewport alone, without the scroll bar and the outer frame. That lets views with
    // different numbers of lines give equal pictures when they show the same rows.
    QImage FocusedPicture() { return View().viewport()->grab().toImage(); }

    // Must stay declared before the box: members are initialized in this order, and the box is
    // built with a pointer to the window.
    Window window;
    platform::TextBox box;
};

// Sends any of the mouse events, not just presses, and has them handled before it returns. As Qt
// does, a move names no button of its own but reports the left one as held, and a release no
// longer counts the released button as held.
void Press(QWidget* target, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The middle of a row of single-height text, from the view's top.
int RowMiddle(const platform::TextView& view, int row) {
    // The first row is taken to start 4 pixels below the top. With a line spacing of 16, row 1
    // gives 4 + 16 + 8 = 28. A row number past the last line is allowed and gives a point below
    // the text.
    const int spacing = view.fontMetrics().lineSpacing();
    return 4 + spacing * row + spacing / 2;
}

}  // namespace

// Qt Test runs each private slot as a test; one with a partner ending in _data runs once for each
// row that partner adds. Tests build their own windows, but the clipboard outlives them, so each
// test that reads it sets it first.
class TextViewTest : public QObject {
    Q_OBJECT
  private slots:
    void linesEndAtEveryKindOfBreakAndFoldWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QString x1023(1023, 'x');
        const QString x1024(1024, 'x');
        // An empty value still has one line, so there is always a row for the caret.
        QTest::newRow("empty") << QString() << QStringList{""};
        QTest::newRow("CR LF is one break") << QString("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("lone CR") << QString("a\rb") << QStringList{"a", "b"};
        QTest::newRow("lone LF") << QString("a\nb") << QStringList{"a", "b"};
        QTest::newRow("LF CR is two breaks") << QString("a\n\rb") << QStringList{"a", "", "b"};
        // The first CR stands alone because no LF follows it directly; the second one pairs with
        // the LF. That makes two breaks and an empty line between them.
        QTest::newRow("CR before CR LF") << QString("a\r\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("break at the end") << QString("a\r\n") << QStringList{"a", ""};
        // CR LF, LF and CR are three breaks, and three breaks part four empty lines.
        QTest::newRow("only breaks") << QString("\r\n\n\r") << QStringList{"", "", "", ""};
        // Each unit is replaced by exactly one unit, so a place in the shown line is also a place
        // in the value. NUL becomes 0x2400 and ESC 0x2400 + 0x1B = 0x241B, while 0x7F has its own
        // symbol 0x2421. 0x85, 0x2028 and 0x2029 do not end a line here.
        QTest::newRow("controls as symbols, tab NBSP and separators kept")
            << Units({0, '\t', 0x1B, 0x7F, 0x85, 0x9F, 0xA0, 0x2028, 0x2029})
            << QStringList{
                   Units({0x2400, '\t', 0x241B, 0x2421, 0xFFFD, 0xFFFD, 0xA0, 0x2028, 0x2029})};
        QTest::newRow("1024 units stay one line") << x1024 << QStringList{x1024};
        QTest::newRow("1025 units fold after 1024") << x1024 + "y" << QStringList{x1024, "y"};
        // The pair takes units 1023 and 1024, so a strict cut after 1024 units would part its
        // halves. The line runs to 1025 units instead, and "y" starts the next one.
        QTest::newRow("a surrogate pair over the fold stays whole")
            << x1023 + kGrinning + "y" << QStringList{x1023 + kGrinning, "y"};
        // The break has to be taken as the end of the full line. Folding first and looking for the
        // break afterwards would leave an empty line between the two.
        QTest::newRow("a break right at the fold adds no empty line")
            << x1024 + "\r\nb" << QStringList{x1024, "b"};
        // Runs without a break are passed over 32 units at a time: breaks in and around them.
        for (const qsizetype before : {31, 32, 33, 63, 64, 65, 1000}) {
            // With 31 or 63 units the CR is at index 31 or 63 and its LF at 32 or 64. The pair
            // then lies across a multiple of 32 and must still count as one break.
            const QString run(before, 'r');
            QTest::addRow("CR LF after %lld units", qlonglong(before))
                << run + "\r\n" + run << QStringList{run, run};
            // The text ends with a break, hence the empty last line.
            QTest::addRow("lone CR then LF after %lld units", qlonglong(before))
                << run + "\r" + run + "\n"
                << QStringList{run, run, ""};
        }
        // 2500 units give 1024 + 1024 + 452: each fold starts the count anew.
        QTest::newRow("a long line folds again and again")
            << QString(2500, 'z')
            << QStringList{QString(1024, 'z'), QString(1024, 'z'), QString(452, 'z')};
    }
    void linesEndAtEveryKindOfBreakAndFoldWhole() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        platform::DisplayLines index;
        index.Build(text);
        QStringList shown;
        for (qsizetype line = 0; line < index.Count(); ++line) {
            const qsizetype start = index.Start(line);
            shown.append(platform::ShownLine(
                QStringView(text).sliced(start, index.End(text, line) - start)));
        }
        QCOMPARE(shown, lines);
    }

    // Values whose shown form differs from the value: symbols for controls, different breaks,
    // folds. A copy put together from the shown lines would fail on these rows.
    void selectAllAndCopyGiveExactlyTheValue_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QString("one\r\ntwo\r\n");
        QTest::newRow("lone CR and LF") << QString("a\rb\nc\r");
        QTest::newRow("NUL and controls") << Units({0, 'a', 0, 1, 0x1B, 0x7F, 0x85, 'z', 0});
        QTest::newRow("tab and NBSP") << Units({'\t', 0xA0, ' ', 0xA0});
        QTest::newRow("separators") << Units({'x', 0x2028, 'y', 0x2029});
        QTest::newRow("astral") << kGrinning + " ok";
        // The 3000 letters are shown on several lines, but a fold is no part of the value, so the
        // copy must not have a break there.
        QTest::newRow("folded long line") << QString(3000, 'q') + kGrinning + "\r\n" + "end";
    }
    void selectAllAndCopyGiveExactlyTheValue() {
        QFETCH(QString, text);
        ShownBox shown(text);
        platform::Clipboard::SetText(kUntouched);

        QTest::keyClick(shown.box.Editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(shown.box.Editor(), Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(platform::Clipboard::GetText(), text);
        // The keys must leave the value itself as it was, too.
        QCOMPARE(shown.box.Text(), text);
    }

    // Copying without a selection must keep what the clipboard holds, not replace it with an empty
    // text.
    void copyWithNothingSelectedLeavesTheClipboard() {
        ShownBox shown("some text");
        platform::Clipboard::SetText(kUntouched);
        QTest::keyClick(shown.box.Editor(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform::Clipboard::GetText(), kUntouched);
    }

    // From the left edge of one row to the right edge of another, either way round.
    void draggingSelectsTheValueBetween_data() {
        QTest::addColumn<int>("pressRow");
        QTest::addColumn<bool>("pressAtRight");
        QTest::addColumn<int>("releaseRow");
        QTest::addColumn<bool>("releaseAtRight");
        QTest::addColumn<QString>("copied");
        QTest::newRow("down over a CR LF") << 0 << false << 1 << true << QString("one\r\ntwo");
        QTest::newRow("within a line") << 1 << false << 1 << true << QString("two");
        // Dragging upwards leaves the caret before the other end of the selection, yet the copy
        // runs forwards. It holds the real CR, ESC and NUL, not the symbols shown for them.
        QTest::newRow("up over a lone CR")
            << 2 << true << 1 << false << Units({'t', 'w', 'o', '\r', 0x1B, 'e', 0});
        // The value has three lines, so row 9 is below them all. The selection then reaches the
        // end of the value, even though the pointer is at the left edge.
        QTest::newRow("below the last line")
            << 1 << false << 9 << false << Units({'t', 'w', 'o', '\r', 0x1B, 'e', 0});
    }
    void draggingSelectsTheValueBetween() {
        QFETCH(int, pressRow);
        QFETCH(bool, pressAtRight);
        QFETCH(int, releaseRow);
        QFETCH(bool, releaseAtRight);
        QFETCH(QString, copied);
        ShownBox shown(QString("one\r\ntwo\r") + Units({0x1B, 'e', 0}));
        QWidget* viewport = shown.View().viewport();
        // Well to the right of these short lines, so a point there stands for the end of its line.
        const int right = viewport->width() - 2;
        const QPoint press(pressAtRight ? right : 1, RowMiddle(shown.View(), pressRow));
        const QPoint release(releaseAtRight ? right : 1, RowMiddle(shown.View(), releaseRow));
        platform::Clipboard::SetText(kUntouched);

        // The press fixes one end of the selection and the move sets the other; the release comes
        // at the same point and must not change it.
        Press(viewport, QEvent::MouseButtonPress, press);
        Press(viewport, QEvent::MouseMove, release);
        Press(viewport, QEvent::MouseButtonRelease, release);
        QTest::keyClick(shown.box.Editor(), Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(platform::Clipboard::GetText(), copied);
    }

    // At the end the view shows the last lines, as many as fit: the same picture as a view of
    // only those lines, and not that of a view without the last one.
    void endShowsTheLastLinesAndHomeTheFirst() {
        ShownBox shown(NumberedLines(0, 99));
        const QImage top = shown.Picture();

        QTest::keyClick(shown.box.Editor(), Qt::Key_End, Qt::ControlModifier);

        QCOMPARE(shown.View().CursorPosition(), shown.box.Text().size());
        const qsizetype first = shown.View().FirstVisibleLine();
        // Makes sure the view has really scrolled: with most of the 100 lines in view, the picture
        // comparisons below would prove little.
        QVERIFY(first > 50);
        const QScrollBar* bar = shown.View().verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        // A new box starts at its top, so one that holds only the lines from "first" on must look
        // the same as this one scrolled to its end.
        QCOMPARE(shown.Picture(), ShownBox(NumberedLines(int(first), 99)).Picture());
        // Shows that the last line is really in view. If it were cut off below the foot, a view
        // without it would give the same picture, and the comparison above would pass all the
        // same.
        QVERIFY(shown.Picture() != ShownBox(NumberedLines(int(first), 98)).Picture());

        QTest::keyClick(shown.box.Editor(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(shown.View().CursorPosition(), 0);
        QCOMPARE(shown.View().FirstVisibleLine(), 0);
        QCOMPARE(shown.Picture(), top);
    }

    // The caret moves as in an editor and never stops inside a CR LF; with Shift the keys
    // select, and what is copied is exactly the characters passed over.
    void keysMoveTheCaretAndSelect_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("copied");                // empty: nothing selected
        // "one two" takes 0 to 6, CR LF 7 and 8, "six" 9 to 11, the lone CR 12 and "last line" 13
        // to 21, so the end of the value is 22.
        const QString lines = "one two\r\nsix\rlast line";  // lines start at 0, 9, 13
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Right") << lines << 0 << int(Qt::Key_Right) << none << 1 << QString();
        // Position 7 is before the CR; 8 would be between CR and LF, so the caret goes on to 9.
        QTest::newRow("Right over a CR LF")
            << lines << 7 << int(Qt::Key_Right) << none << 9 << QString();
        QTest::newRow("Left over a CR LF")
            << lines << 9 << int(Qt::Key_Left) << none << 7 << QString();
        QTest::newRow("Left over a lone CR")
            << lines << 13 << int(Qt::Key_Left) << none << 12 << QString();
        QTest::newRow("Left at the start")
            << lines << 0 << int(Qt::Key_Left) << none << 0 << QString();
        // The caret stops at the start of the next word, behind the space: "one " is 4 units.
        QTest::newRow("Ctrl+Right by a word")
            << lines << 0 << int(Qt::Key_Right) << ctrl << 4 << QString();
        QTest::newRow("Down keeps the column")
            << QString("aaaa\r\naaaa") << 2 << int(Qt::Key_Down) << none << 8 << QString();
        // From column 6 down to "six", which has only 3 letters: 9 + 3 = 12, before the lone CR
        // and not behind it.
        QTest::newRow("Down onto a shorter line stops at its end")
            << lines << 6 << int(Qt::Key_Down) << none << 12 << QString();
        QTest::newRow("Up on the first row goes to the start")
            << lines << 5 << int(Qt::Key_Up) << none << 0 << QString();
        QTest::newRow("Down on the last row goes to the end")
            << lines << 15 << int(Qt::Key_Down) << none << 22 << QString();
        QTest::newRow("Home") << lines << 11 << int(Qt::Key_Home) << none << 9 << QString();
        QTest::newRow("End") << lines << 9 << int(Qt::Key_End) << none << 12 << QString();
        QTest::newRow("Ctrl+End") << lines << 2 << int(Qt::Key_End) << ctrl << 22 << QString();
        QTest::newRow("Shift+Right selects a character")
            << lines << 1 << int(Qt::Key_Right) << shift << 2 << QString("n");
        QTest::newRow("Shift+Right over a CR LF selects both")
            << lines << 7 << int(Qt::Key_Right) << shift << 9 << QString("\r\n");
        QTest::newRow("Shift+Down selects the line break")
            << lines << 0 << int(Qt::Key_Down) << shift << 9 << QString("one two\r\n");
        QTest::newRow("Shift+End")
            << lines << 4 << int(Qt::Key_End) << shift << 7 << QString("two");
        QTest::newRow("Shift+Home")
            << lines << 16 << int(Qt::Key_Home) << shift << 13 << QString("las");
        QTest::newRow("Ctrl+Shift+End selects the rest exactly")
            << lines << 4 << int(Qt::Key_End) << (ctrl | shift) << 22
            << QString("two\r\nsix\rlast line");
        QTest::newRow("Ctrl+Shift+Home")
            << lines << 11 << int(Qt::Key_Home) << (ctrl | shift) << 0 << QString("one two\r\nsi");
        // The emoji takes units 1 and 2, so the caret may stand at 1 or 3 but never at 2.
        const QString astral = "a" + kGrinning + "b";
        QTest::newRow("Right over an astral character")
            << astral << 1 << int(Qt::Key_Right) << none << 3 << QString();
        QTest::newRow("Shift+Left selects an astral character whole")
            << astral << 3 << int(Qt::Key_Left) << shift << 1 << kGrinning;
        const QString controls = Units({'a', 0, 0x1B, 'b'});
        QTest::newRow("Shift+Right over a NUL copies the NUL")
            << controls << 1 << int(Qt::Key_Right) << shift << 2 << Units({0});
    }
    void keysMoveTheCaretAndSelect() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, caret);
        QFETCH(QString, copied);
        ShownBox shown(text);
        // An empty selection puts the caret at "from" without selecting anything, so whatever is
        // copied later was selected by the key under test.
        shown.View().SetSelection(from, from);
        platform::Clipboard::SetText(kUntouched);

        QTest::keyClick(shown.box.Editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(shown.View().CursorPosition(), caret);
        QTest::keyClick(shown.box.Editor(), Qt::Key_C, Qt::ControlModifier);

        // An empty "copied" means the marker must still be on the clipboard. A lone NUL is a
        // string of length 1, not an empty one, so that row is compared as text.
        QCOMPARE(platform::Clipboard::GetText(), copied.isEmpty() ? kUntouched : copied);
        QCOMPARE(shown.box.Text(), text);
    }

    // The caret stays on screen: moving it off the foot or the top of the view scrolls.
    void theCaretScrollsIntoView_data() {
        // The first visible line is given as a range, since the number of rows that fit depends on
        // the font's height on the machine.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("firstFrom");
        QTest::addColumn<int>("firstTo");
        QTest::newRow("Down within the view") << int(Qt::Key_Down) << 1 << 0 << 0;
        QTest::newRow("Down past the foot") << int(Qt::Key_Down) << 40 << 20 << 40;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 1 << 3 << 30;
        QTest::newRow("PageDown and back") << int(Qt::Key_PageUp) << 1 << 0 << 0;
        QTest::newRow("Up at the top") << int(Qt::Key_Up) << 1 << 0 << 0;
    }
    void theCaretScrollsIntoView() {
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(int, firstFrom);
        QFETCH(int, firstTo);
        ShownBox shown(NumberedLines(0, 99));
        // PageUp needs somewhere to come back from; without this PageDown the row would start at
        // the top and pass even if the key did nothing.
        if (key == Qt::Key_PageUp) {
            QTest::keyClick(shown.box.Editor(), Qt::Key_PageDown);
        }
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(shown.box.Editor(), Qt::Key(key));
        }
        const qsizetype first = shown.View().FirstVisibleLine();
        QVERIFY2(first >= firstFrom && first <= firstTo, QByteArray::number(first));
        // For lines of a single row the scroll bar counts in lines, so its value is the index of
        // the first visible line.
        QCOMPARE(shown.View().verticalScrollBar()->value(), first);
        QVERIFY(!shown.View().CharacterRect(shown.View().CursorPosition()).isEmpty());
    }

    void wheelScrollsTheView_data() {
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("firstFrom");
        QTest::addColumn<int>("firstTo");
        // Qt gives wheel turns in eighths of a degree, 120 for one usual notch; negative values
        // turn towards the user and scroll down.
        QTest::newRow("down a notch") << -120 << 1 << 10;
        QTest::newRow("up at the top") << 120 << 0 << 0;
    }
    void wheelScrollsTheView() {
        QFETCH(int, wheel);
        QFETCH(int, firstFrom);
        QFETCH(int, firstTo);
        ShownBox shown(NumberedLines(0, 99));
        QWidget* viewport = shown.View().viewport();
        // The pixel delta is left empty and only the vertical angle delta is set, as with a plain
        // mouse wheel.
        QWheelEvent event({10, 10}, viewport->mapToGlobal(QPoint(10, 10)), {}, {0, wheel},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
        const qsizetype first = shown.View().FirstVisibleLine();
        QVERIFY2(first >= firstFrom && first <= firstTo, QByteArray::number(first));
        QCOMPARE(shown.View().verticalScrollBar()->value(), first);
    }

    // A last line taller than the view scrolls row by row down to its own last row.
    void endReachesTheLastRowOfATallLine() {
        // 190 times 5 units plus the 3 of the ending is 953, below the fold at 1024. The text is
        // therefore a single line of the index that wraps into many rows.
        const QString words = QString("word ").repeated(190);
        ShownBox ending("first\r\n" + words + "END");
        // The two values differ only in their last three letters, so the pictures can differ only
        // when the last row is in view.
        ShownBox otherEnding("first\r\n" + words + "DNE");
        QTest::keyClick(ending.box.Editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(otherEnding.box.Editor(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(ending.View().FirstVisibleLine(), 1);
        QVERIFY(ending.Picture() != otherEnding.Picture());

        // Three rows up the caret is still on screen, and the view stands still.
        for (int row = 0; row < 3; ++row) {
            QTest::keyClick(ending.box.Editor(), Qt::Key_Up);
            QTest::keyClick(otherEnding.box.Editor(), Qt::Key_Up);
        }
        QCOMPARE(ending.View().FirstVisibleLine(), 1);
        // Still different, so the last row is still in view: moving the caret up within the view
        // must not scroll.
        QVERIFY(ending.Picture() != otherEnding.Picture());
        QVERIFY(!ending.View().CharacterRect(ending.View().CursorPosition()).isEmpty());
    }

    // A double click takes the word under the pointer, a third click its whole line.
    void doubleAndTripleClickSelect_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("copied");
        // The word is taken without the space behind it, and the line in the next row without its
        // CR LF.
        QTest::newRow("double click") << 2 << QString("Meet");
        QTest::newRow("triple click") << 3 << QString("Meet me at five");
    }
    void doubleAndTripleClickSelect() {
        QFETCH(int, clicks);
        QFETCH(QString, copied);
        ShownBox shown("Dear Ann,\r\nMeet me at five\r\nBob");
        QWidget* viewport = shown.View().viewport();
        const QPoint inMeet(8, RowMiddle(shown.View(), 1));
        platform::Clipboard::SetText(kUntouched);

        Press(viewport, QEvent::MouseButtonPress, inMeet);
        Press(viewport, QEvent::MouseButtonRelease, inMeet);
        // Qt sends a double click event in place of the second press.
        Press(viewport, QEvent::MouseButtonDblClick, inMeet);
        Press(viewport, QEvent::MouseButtonRelease, inMeet);
        if (clicks == 3) {
            // Qt has no event for a triple click: the third one comes as an ordinary press, and
            // the view has to know it by the double click just before it at the same point.
            Press(viewport, QEvent::MouseButtonPress, inMeet);
            Press(viewport, QEvent::MouseButtonRelease, inMeet);
        }
        QTest::keyClick(shown.box.Editor(), Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(platform::Clipboard::GetText(), copied);
    }

    // With the focus the view shows a dotted frame along its edge and the caret; without it
    // neither.
    void focusShowsAFrameAndTheCaret() {
        ShownBox shown("text");
        // The window system may give the focus late, so this waits for it; the frame and the caret
        // are drawn only with the focus.
        QTRY_VERIFY(shown.View().hasFocus());
        // Has to come before Picture(), which takes the focus away.
        const QImage focused = shown.FocusedPicture();
        const QImage unfocused = shown.Picture();
        // The mask drops the alpha bits, so that only red, green and blue are compared.
        const QRgb maroon = platform::FromBgr(platform::Maroon) & RGB_MASK;
        int frameDots = 0;
        for (int x = 0; x < focused.width(); ++x) {
            frameDots += (focused.pixel(x, 1) & RGB_MASK) == maroon;
            QVERIFY((unfocused.pixel(x, 1) & RGB_MASK) != maroon);
        }
        // A dotted line colours only part of the row, so a quarter of the width is enough; a solid
        // line is not asked for.
        QVERIFY2(frameDots > focused.width() / 4, QByteArray::number(frameDots));
        // The caret before the first letter, left of where the text starts.
        int caretDots = 0;
        for (int y = 6; y < 14; ++y) {
            caretDots += (focused.pixel(4, y) & RGB_MASK) == maroon;
            QVERIFY((unfocused.pixel(4, y) & RGB_MASK) != maroon);
        }
        // Eight pixels of the column are looked at, and at least five must be maroon. The same
        // pixels without the focus have none, so they can't belong to the first letter.
        QVERIFY2(caretDots > 4, QByteArray::number(caretDots));
    }

    void textIsMaroonOnPeach() {
        ShownBox shown(NumberedLines(0, 20));
        const QImage picture = shown.Picture();
        int peach = 0;
        int maroon = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y) & RGB_MASK;
                // The comparison adds 1 for a match and 0 otherwise.
                peach += pixel == (platform::FromBgr(platform::Peach) & RGB_MASK);
                maroon += pixel == (platform::FromBgr(platform::Maroon) & RGB_MASK);
            }
        }
        const int all = picture.width() * picture.height();
        QVERIFY2(peach > all / 2, QByteArray::number(peach));
        QVERIFY2(maroon > all / 500, QByteArray::number(maroon));  // the cores of the strokes
        QCOMPARE(shown.View().frameShadow(), QFrame::Sunken);
        QCOMPARE(shown.View().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void tabMovesTheFocusOn() {
        Window window;
        platform::TextBox view(&window, {0, 0, 3000, 3000}, kReadOnly, "text");
        // A second box in the same window gives the focus somewhere to go; Tab must leave the
        // read-only view and not be kept as a key for the text.
        platform::TextBox next(&window, {0, 3000, 3000, 400}, {});
        window.Show();
        view.SetFocus();
        QTRY_VERIFY(view.Editor()->hasFocus());
        QTest::keyClick(view.Editor(), Qt::Key_Tab);
        QTRY_VERIFY(next.Editor()->hasFocus());
    }
};

// Makes the main function, with the application object that widgets need. The class with Q_OBJECT
// is defined in a .cpp file, so its moc file has to be included after it, or its meta-object would
// be missing at link time.
QTEST_MAIN(TextViewTest)
#include "text_view_test.moc"
