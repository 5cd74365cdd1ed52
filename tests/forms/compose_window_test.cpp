// The compose window puts exactly one envelope of the typed message on the clipboard.
#include <functional>

#include "form_test_support.h"
#include "forms/failure_box.h"

using namespace forms_test;

namespace {

// Types or pastes a message into form2, presses SSCommand1 and checks the box shown, the clipboard
// and the text boxes the press leaves behind. Each test builds its own forms::Program and opens
// the compose window through the password window, since the password must be accepted there before
// form2 shows. The expected envelope comes from Sealed, which calls the cipher directly, so the
// window's result is measured against one made without it. Refused messages are checked the other
// way round: text boxes and clipboard must stay as they were.
const QString kSuccessTitle = "Successful Encryption";
const QString kSuccessText =
    "Message encrypted and copied to windows clipboard - Use paste facility in E-Mail software "
    "to insert encrypted text";
// Six characters, the same length as the piece the decrypt window reads back from an envelope's
// end.
const QString kPassword = "Pa55 w";

// A failing QCOMPARE returns from the function it stands in, so boxes[0] is read only once exactly
// one box is known to exist. By default the calling test still runs on, but it is recorded as
// failed.
void VerifySuccessBox(const std::vector<SeenBox>& boxes) {
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].title, kSuccessTitle);
    QCOMPARE(boxes[0].text, kSuccessText);
    QCOMPARE(boxes[0].icon, QMessageBox::Information);
    QCOMPARE(boxes[0].buttons, 1);
}

}  // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. The clipboard
// outlives each Program, so what one test or row copied is still there when the next begins.
class ComposeWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void sealsTheTypedMessageExactly_data() {
        QTest::addColumn<QStringList>("lines");  // typed with Return between them
        QTest::addColumn<QString>("message");
        QTest::newRow("one line") << QStringList{"Meet me at noon."} << "Meet me at noon.";
        // No lines means no key is pressed, yet an empty message is still sealed, to an envelope
        // of 44 characters.
        QTest::newRow("empty") << QStringList{} << QString();
        QTest::newRow("lines become CR LF")
            << QStringList{"Dear Ann,", "", "See you."} << "Dear Ann,\r\n\r\nSee you.";
        // The empty second entry makes TypeLines press Return after "end" and then type nothing,
        // so the message ends in CR LF.
        QTest::newRow("trailing line break") << QStringList{"end", ""} << "end\r\n";
        QTest::newRow("no-break space and 8-bit letters")
            << QStringList{QString::fromUtf8("5\u00A0pm, café – 3 €")}
            << QString::fromUtf8("5\u00A0pm, café – 3 €");
    }
    void sealsTheTypedMessageExactly() {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        forms::Program program;
        QVERIFY(OpenComposeWindow(program, kPassword));
        // A known text that is not the envelope: if the press copied nothing, the comparison below
        // would find this text and fail.
        platform::Clipboard::SetText("an earlier text");
        TypeLines(program.form2->Text1, lines);

        const std::vector<SeenBox> boxes = Click(program.form2->SSCommand1);

        VerifySuccessBox(boxes);
        const QString envelope = platform::Clipboard::GetText();
        QCOMPARE(envelope, Sealed(message, kPassword));
        // An envelope is longer than its message by a fixed 44 characters: "Meet me at noon." has
        // 16, so its envelope has 60.
        QCOMPARE(envelope.size(), message.size() + 44);
        QCOMPARE(program.form2->Text2.Text(), envelope);
        QVERIFY(!program.form2->Text1.IsVisible());
        QVERIFY(!program.form2->Text2.IsVisible());
        // Sealing leaves the marker appended to the typed text in Text1, so a later press starts
        // from the message plus marker.
        QCOMPARE(program.form2->Text1.Text(), message + kMarker);
    }

    // What the user pastes keeps every line break, whichever kind, as CR LF.
    void pastedLineBreaksBecomeCrLf_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("message");
        QTest::newRow("LF") << "one\ntwo\n"
                            << "one\r\ntwo\r\n";
        // The pair must count as one break; converting CR and LF separately would give two.
        QTest::newRow("CR LF") << "one\r\ntwo"
                               << "one\r\ntwo";
        QTest::newRow("CR") << "one\rtwo"
                            << "one\r\ntwo";
        QTest::newRow("tab and no-break space")
            << QString("a\tb") + QChar(0xA0) << QString("a\tb") + QChar(0xA0);
    }
    void pastedLineBreaksBecomeCrLf() {
        QFETCH(QString, pasted);
        QFETCH(QString, message);
        forms::Program program;
        QVERIFY(OpenComposeWindow(program, kPassword));
        platform::Clipboard::SetText(pasted);
        // Ctrl+V goes to the editor widget, so the text takes the user's paste path instead of
        // being set by SetText.
        QTest::keyClick(program.form2->Text1.Editor(), Qt::Key_V, Qt::ControlModifier);

        VerifySuccessBox(Click(program.form2->SSCommand1));

        QCOMPARE(platform::Clipboard::GetText(), Sealed(message, kPassword));
    }

    // A second press once gave two envelopes run together, the second unreadable.
    void everyPressGivesTheSameSingleEnvelope() {
        forms::Program program;
        QVERIFY(OpenComposeWindow(program, kPassword));
        TypeLines(program.form2->Text1, {"first line", "second line"});
        const QString expected = Sealed("first line\r\nsecond line", kPassword);

        // From the second press on, Text1 already ends in the marker. It must not be sealed as
        // part of the message or appended again, and Text2 must be replaced, not extended. The
        // clipboard is overwritten before each press, so each press has to copy the envelope
        // itself.
        for (int press = 1; press <= 3; ++press) {
            platform::Clipboard::SetText("something copied in between");
            VerifySuccessBox(Click(program.form2->SSCommand1));
            QCOMPARE(platform::Clipboard::GetText(), expected);
            QCOMPARE(program.form2->Text2.Text(), expected);
            QCOMPARE(program.form2->Text1.Text(), "first line\r\nsecond line" + kMarker);
        }
    }

    // Switching to another window and back shows Text1 again, marker and all; what the user
    // then changes is sealed anew, never handed out under the old envelope.
    void aMessageEditedAfterSealingIsSealedAnew_data() {
        QTest::addColumn<std::function<void(QWidget*)>>("edit");
        QTest::addColumn<QString>("message");
        // QTest checks a cell's type against its column, so the lambda is wrapped in std::function
        // explicitly. Ctrl+A selects the old marker too, and typing replaces it along with the
        // message.
        QTest::newRow("replaced") << std::function<void(QWidget*)>([](QWidget* editor) {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "bye");
        }) << QString("bye");
        // Text1 holds "hello" plus the marker, and "oh " goes in front. The old marker at the end
        // must not count as message text, so "oh hello" is sealed and one marker remains.
        QTest::newRow("added to at the start, marker kept")
            << std::function<void(QWidget*)>([](QWidget* editor) {
                   QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
                   QTest::keyClicks(editor, "oh ");
               })
            << QString("oh hello");
    }
    void aMessageEditedAfterSealingIsSealedAnew() {
        QFETCH(std::function<void(QWidget*)>, edit);
        QFETCH(QString, message);
        forms::Program program;
        QVERIFY(OpenComposeWindow(program, kPassword));
        TypeLines(program.form2->Text1, {"hello"});
        VerifySuccessBox(Click(program.form2->SSCommand1));
        program.form6->Show();
        program.form2->Show();
        QCoreApplication::processEvents();  // the user types only once the window is up
        // The press hid Text1, so the edit makes sense only if showing the window again has
        // brought it back.
        QVERIFY(program.form2->Text1.IsVisible());

        edit(program.form2->Text1.Editor());
        VerifySuccessBox(Click(program.form2->SSCommand1));

        QCOMPARE(platform::Clipboard::GetText(), Sealed(message, kPassword));
        QCOMPARE(program.form2->Text2.Text(), Sealed(message, kPassword));
        QCOMPARE(program.form2->Text1.Text(), message + kMarker);
    }

    void characterOutsideTheSetIsRefused_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("character");
        // Counted from 1, with CR and LF as one position each: in "ok\r\n你好" the refused character
        // comes fifth.
        QTest::addColumn<int>("position");
        QTest::newRow("emoji") << QString::fromUtf8("Hi \U0001F600!")
                               << QString::fromUtf8("\U0001F600") << 4;
        QTest::newRow("Cyrillic") << QString::fromUtf8("Привет") << QString::fromUtf8("П") << 1;
        QTest::newRow("Chinese after a line break")
            << QString::fromUtf8("ok\r\n你好") << QString::fromUtf8("你") << 5;
        // Only the first refused character is named. The emoji is two UTF-16 units, and the box
        // must quote both.
        QTest::newRow("emoji first, Cyrillic later")
            << QString::fromUtf8("\U0001F600x\u0416") << QString::fromUtf8("\U0001F600") << 1;
    }
    void characterOutsideTheSetIsRefused() {
        QFETCH(QString, message);
        QFETCH(QString, character);
        QFETCH(int, position);
        forms::Program program;
        QVERIFY(OpenComposeWindow(program, kPassword));
        program.form2->Text1.SetText(message);
        // Lets the last check tell an untouched clipboard from one that was cleared or written to.
        platform::Clipboard::SetText("an earlier text");

        const std::vector<SeenBox> boxes = Click(program.form2->SSCommand1);

        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, forms::kUncarriedCharacterTitle);
        QCOMPARE(boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes[0].buttons, 1);
        QVERIFY2(boxes[0].text.contains("\"" + character + "\""), qPrintable(boxes[0].text));
        QVERIFY2(boxes[0].text.contains(QString("position %1").arg(position)),
                 qPrintable(boxes[0].text));
        QVERIFY(boxes[0].text.contains("\"Encrypt Using Code 2\""));
        // The window is as it was: nothing dropped, nothing sealed, the clipboard untouched.
        QCOMPARE(program.form2->Text1.Text(), message);
        QVERIFY(program.form2->Text1.IsVisible());
        QCOMPARE(program.form2->Text2.Text(), QString());
        QCOMPARE(platform::Clipboard::GetText(), QString("an earlier text"));
    }
};

// Supplies main, which creates the application object that widgets need before any slot runs. The
// moc include below is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(ComposeWindowTest)
#include "compose_window_test.moc"
