// A text box that is hidden, or whose text is long, still gives back and shows exactly its
// value: a hidden box fills its editor only when shown, and a long read-only text is shown
// line by line from an index of the value.
#include <QtTest>

#include "platform/form.h"
#include "platform/text_box.h"
#include "platform/text_editor.h"
#include "platform/text_view.h"

namespace {

const platform::TextBoxLook kEditable{.multiLine = true};
const platform::TextBoxLook kReadOnly{.multiLine = true, .readOnly = true};

class Window : public platform::Form {
  public:
    Window() : Form({"Test", {0, 0, 6000, 6000}}) {}
};

// What the editor or view shows, with no-break spaces kept, lines ending in LF.
QString Shown(platform::TextBox& box) {
    if (auto* view = qobject_cast<platform::TextView*>(box.Editor())) {
        QStringList lines;
        for (qsizetype line = 0; line < view->DisplayLineCount(); ++line) {
            lines.append(view->DisplayLine(line));
        }
        return lines.join(QChar('\n'));
    }
    auto* editor = qobject_cast<platform::TextEditor*>(box.Editor());
    QStringList lines;
    for (qsizetype line = 0; line < editor->DisplayLineCount(); ++line) {
        lines.append(editor->TextAt(editor->DisplayLineStart(line), editor->DisplayLineEnd(line))
                         .toString());
    }
    return lines.join(QChar('\n'));
}

// The display form written out character by character, to hold the view's index against:
// each break a line, controls as symbols, lines folded after 1024 units but never inside a
// surrogate pair.
QString ExpectedDisplay(const QString& text) {
    QString shown;
    qsizetype lineLength = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            shown.append(u'\n');
            lineLength = 0;
            continue;
        }
        if (lineLength >= 1024 && !QChar::isLowSurrogate(c)) {
            shown.append(u'\n');
            lineLength = 0;
        }
        if (c < 0x20 && c != u'\t') {
            shown.append(QChar(char16_t(0x2400 + c)));
        } else if (c == 0x7F) {
            shown.append(QChar(char16_t(0x2421)));
        } else if (c > 0x7F && c < 0xA0) {
            shown.append(QChar(char16_t(0xFFFD)));
        } else {
            shown.append(QChar(c));
        }
        ++lineLength;
    }
    return shown;
}

}  // namespace

class TextBoxDisplayTest : public QObject {
    Q_OBJECT
  private slots:
    void hiddenBoxShowsItsValueOnceShown_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("editable") << false;
        QTest::newRow("read-only") << true;
    }
    void hiddenBoxShowsItsValueOnceShown() {
        QFETCH(bool, readOnly);
        Window window;
        platform::TextBox box(&window, {0, 0, 3000, 3000}, readOnly ? kReadOnly : kEditable,
                              "first");
        window.Show();
        box.SetVisible(false);

        box.SetText("a\r\nb");
        box.AppendText(QString("c") + QChar(0xA0));

        QCOMPARE(box.Text(), QString("a\r\nbc") + QChar(0xA0));
        // A view lets go of the earlier text at once; the editor holds the value itself, which
        // costs no layout while hidden.
        QCOMPARE(Shown(box), readOnly ? QString() : QString("a\nbc") + QChar(0xA0));
        box.SetVisible(true);
        QTRY_COMPARE(Shown(box), QString("a\nbc") + QChar(0xA0));
        QCOMPARE(box.Text(), QString("a\r\nbc") + QChar(0xA0));
    }

    // The handler that shows a box often sets its text straight after; what it set wins, and
    // so does what the user types before the box has caught up.
    void textSetOrTypedAfterShowingWins() {
        Window window;
        platform::TextBox box(&window, {0, 0, 3000, 3000}, kEditable);
        window.Show();
        box.SetVisible(false);
        box.SetText("stale");

        box.SetVisible(true);
        box.SetText({});
        QTest::keyClicks(box.Editor(), "typed");
        QCoreApplication::processEvents();

        QCOMPARE(box.Text(), QString("typed"));
        QCOMPARE(Shown(box), QString("typed"));
    }

    void appendAfterTypingKeepsWhatWasTyped() {
        Window window;
        platform::TextBox box(&window, {0, 0, 3000, 3000}, kEditable);
        window.Show();
        QTest::keyClicks(box.Editor(), "typed");
        QTest::keyClick(box.Editor(), Qt::Key_Return);

        box.AppendText("+more");

        QCOMPARE(box.Text(), QString("typed\r\n+more"));
    }

    // Long texts, with line breaks, folds and surrogate pairs at awkward places (the edges of
    // the 256 Ki pieces the editor was once filled in), show as their display form.
    void longReadOnlyTextIsShownAsItsDisplayForm_data() {
        QTest::addColumn<QString>("text");
        const qsizetype piece = 256 * 1024;
        QString crLfOnEdge(piece - 1, QChar('a'));
        crLfOnEdge += "\r\nb";
        QTest::newRow("CR LF across a piece edge") << crLfOnEdge;
        QTest::newRow("one long line") << QString(3 * piece + 7, QChar('x'));
        QString mixed;
        while (mixed.size() < 2 * piece + 100) {
            mixed += QString("line\u0001\t") + QChar(0xA0) + QString::fromUtf8("\U0001F600") +
                     "\r" + QString(1500, QChar('y')) + "\n";
        }
        QTest::newRow("controls, lone CR and LF, astral, long lines") << mixed;
    }
    void longReadOnlyTextIsShownAsItsDisplayForm() {
        QFETCH(QString, text);
        Window window;
        platform::TextBox box(&window, {0, 0, 3000, 3000}, kReadOnly);
        window.Show();

        box.SetText(text);

        QCOMPARE(box.Text(), text);
        QCOMPARE(Shown(box), ExpectedDisplay(text));
    }
};

QTEST_MAIN(TextBoxDisplayTest)
#include "text_box_display_test.moc"
