// The controls keep what they are given and sit where the windows put them.
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/ss_panel.h"
#include "platform/system_text.h"
#include "platform/text_box.h"
#include "platform/text_view.h"

namespace {

const platform::TextBoxLook kMultiLine{.multiLine = true};
const platform::TextBoxLook kReadOnly{.multiLine = true, .readOnly = true};

// Assembles the text unit by unit, so that a NUL can stand in the middle. A QString made from a
// plain C string would end at the first NUL, and the rest of the row would never be tested.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (char16_t unit : units) {
        text.append(QChar(unit));
    }
    return text;
}

QStringList Lines(const platform::TextView& view) {
    QStringList lines;
    for (qsizetype line = 0; line < view.DisplayLineCount(); ++line) {
        lines.append(view.DisplayLine(line));
    }
    return lines;
}

class Window : public platform::Form {
  public:
    // Sizes are given in units of which 15 make a pixel in these tests, so the window is 400
    // pixels each way. That leaves room for every control placed below.
    Window() : Form({"Test", {0, 0, 6000, 6000}}) {}
};

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row is a text that an editor tends to alter on the way through. Qt's own text
    // documents, read back as plain text, turn U+00A0 into a space and U+2028 and U+2029 into line
    // feeds, so a box that relied on such a round trip would fail here.
    void textBoxGivesBackExactlyWhatWasSet_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QString("one\r\ntwo\r\n");
        QTest::newRow("lone CR and LF") << QString("a\rb\nc\r");
        QTest::newRow("NUL and controls") << Units({'a', 0, 1, 0x1B, 0x7F, 0x85, 'z'});
        QTest::newRow("tab and NBSP") << Units({'\t', 0xA0, ' ', 0xA0});
        QTest::newRow("separators") << Units({'x', 0x2028, 'y', 0x2029});
        // The four bytes are a single character, U+1F600, which QString holds as two surrogate
        // units. Both must come back.
        QTest::newRow("astral") << QString::fromUtf8("\xF0\x9F\x98\x80 ok");
        QTest::newRow("empty") << QString();
    }
    void textBoxGivesBackExactlyWhatWasSet() {
        QFETCH(QString, text);
        Window window;
        platform::TextBox editable(&window, {0, 0, 3000, 3000}, kMultiLine);
        platform::TextBox readOnly(&window, {0, 0, 3000, 3000}, kReadOnly);
        platform::TextBox single(&window, {0, 0, 3000, 300}, {});
        // The same text goes through all three kinds of box. The single-line one must also return
        // line breaks.
        for (platform::TextBox* box : {&editable, &readOnly, &single}) {
            box->SetText(text);
            QCOMPARE(box->Text(), text);
        }
    }

    void typedLineBreaksBecomeCrLfAndNbspIsKept() {
        Window window;
        platform::TextBox box(&window, {0, 0, 3000, 3000}, kMultiLine);
        window.Show();
        box.SetFocus();
        QTest::keyClicks(box.Editor(), "Dear Ann,");
        QTest::keyClick(box.Editor(), Qt::Key_Return);
        QTest::keyClicks(box.Editor(), QString("5") + QChar(0xA0) + "pm");
        QTest::keyClick(box.Editor(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(box.Editor(), Qt::Key_Tab);  // moves the focus on, inserts nothing
        // QTest sends the key straight to the editor, so it arrives although Tab has just moved
        // the focus. The expected text ends in two CR LF pairs, one from Shift+Return and one from
        // this key.
        QTest::keyClick(box.Editor(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(box.Text(), QString("Dear Ann,\r\n5") + QChar(0xA0) + "pm\r\n\r\n");
    }

    void setTextAfterTypingReplacesWhatWasTyped() {
        Window window;
        platform::TextBox box(&window, {0, 0, 3000, 3000}, kMultiLine);
        window.Show();
        QTest::keyClicks(box.Editor(), "typed");
        // The lone CR matters: typed line breaks read back as CR LF, so a box that still treated
        // its content as typed would not return this text unchanged.
        box.SetText("a\rb");
        QCOMPARE(box.Text(), QString("a\rb"));
    }

    void readOnlyBoxShowsControlsAsSymbolsAndFoldsLongLines() {
        Window window;
        platform::TextBox box(&window, {0, 0, 3000, 3000}, kReadOnly,
                              Units({'a', 0, '\r', '\n', 0x1B, 'b'}));
        auto* view = qobject_cast<platform::TextView*>(box.Editor());
        QVERIFY(view != nullptr);
        // Controls are shown as U+2400 plus their code, so NUL becomes U+2400 and 0x1B becomes
        // U+241B. The CR LF pair gets no symbols but ends the first display line.
        QCOMPARE(Lines(*view), QStringList({Units({'a', 0x2400}), Units({0x241B, 'b'})}));
        const QString longLine(5000, 'x');
        box.SetText(longLine);
        const QStringList folded = Lines(*view);
        QVERIFY(folded.size() >= 5);
        // Joining without a separator proves that folding neither drops nor adds a unit. The next
        // check proves that the folds stay out of the text the box gives back.
        QCOMPARE(folded.join(QString()), longLine);
        QCOMPARE(box.Text(), longLine);
    }

    void passwordBoxEchoesStars() {
        Window window;
        platform::TextBox box(&window, {0, 0, 900, 400}, {.password = true});
        window.Show();
        box.SetFocus();
        QTest::keyClicks(box.Editor(), "Se cr!");
        QCOMPARE(box.Text(), QString("Se cr!"));
        auto* editor = qobject_cast<QLineEdit*>(box.Editor());
        QVERIFY(editor != nullptr);
        // One star for each of the six characters, the space included, while Text() above still
        // returns what was typed.
        QCOMPARE(editor->displayText(), QString("******"));
    }

    void labelLiesBeneathAPanelOverIt() {
        Window window;
        platform::Label label(&window, {300, 300, 1500, 300}, {}, "hidden field");
        platform::SSPanel panel(&window, {0, 0, 3000, 1500});
        platform::Label later(&window, {300, 300, 1500, 300}, {}, "made after the panel");
        window.Show();
        // The point is 30 pixels in and down, inside both labels and the panel. childAt returns
        // the topmost child, so the panel must cover the label made before it and also the one
        // made after it.
        QCOMPARE(window.childAt(platform::ToPixels(450), platform::ToPixels(450)), &panel);
        QCOMPARE(label.geometry(), QRect(20, 20, 100, 20));
    }

    // A wrapped caption too long for its box in the host's font is drawn smaller until all of it
    // shows; a caption that fits keeps the font it asked for.
    void wrappedCaptionShrinksUntilItFits() {
        Window window;
        const platform::LabelLook look{.font = platform::SansSerif825Bold};
        platform::Label label(&window, {0, 0, 4500, 1200}, look, "Short");
        QCOMPARE(label.font().pointSizeF(), 8.25);
        const QString longer =
            QString("Words that wrap over more lines than the box holds. ").repeated(8);
        label.SetCaption(longer);
        QVERIFY(label.font().pointSizeF() < 8.25);
        QVERIFY(label.font().bold());
        // Measures the caption again with the font the label settled on. The rectangle returned
        // may be taller than the one passed in, so comparing the heights does detect text that
        // overflows.
        const QRect needed =
            QFontMetrics(label.font())
                .boundingRect(label.contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                              longer);
        QVERIFY(needed.height() <= label.contentsRect().height());
        QCOMPARE(label.Caption(), longer);
        // The shrunken size must not stick: a caption that fits brings back the full 8.25 points.
        label.SetCaption("Short");
        QCOMPARE(label.font().pointSizeF(), 8.25);
    }

    void clipboardCarriesAll256CodesExactly() {
        cipher::Text all;
        // The counter is an int because an 8-bit one could never reach 256 and the loop would not
        // end.
        for (int code = 0; code < 256; ++code) {
            all.push_back(char(code));
        }
        platform::Clipboard::SetText(platform::FromSystemText(all));
        const auto back = platform::ToSystemText(platform::Clipboard::GetText());
        // The round trip works only if each code, NUL included, becomes a character that converts
        // back to that same code.
        QVERIFY(back.ok());
        QCOMPARE(back.text, all);
    }

    void textOutsideTheCharacterSetIsReportedNotChanged() {
        const QString text = QString("Hi ") + QChar(0x041F);
        platform::Clipboard::SetText(text);
        QCOMPARE(platform::Clipboard::GetText(), text);
        const auto result = platform::ToSystemText(platform::Clipboard::GetText());
        QVERIFY(!result.ok());
        QCOMPARE(result.refused->codePoint, char32_t(0x041F));
        // Positions count from 1: "Hi " fills the first three, so the refused character is the
        // fourth.
        QCOMPARE(result.refused->position, std::size_t(4));
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
