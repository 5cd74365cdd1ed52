// The decrypt window reads the clipboard whenever it becomes active and opens an envelope only
// with its password.
#include "form_test_support.h"

using namespace forms_test;

namespace {

const QString kRefusedTitle = "Invalid Password";
const QString kRefusedText = "You Are Not Authorised To View This File ";
const QString kUnreadableTitle = "Message May Be Unreadable";
const QString kUnreadableText =
    "The password matches, but this text was changed on its way or was not made by Quillmoor, "
    "so what is shown may be unreadable.";

const QString kNoMessageTitle = "No Quillmoor Message";

// The wrong-password box for an envelope; for a text that holds none, the box that says so.
bool Refused(const std::vector<SeenBox>& boxes, const QString& title = kRefusedTitle) {
    const bool text = title == kRefusedTitle
                          ? boxes[0].text == kRefusedText
                          : boxes[0].text.startsWith("The clipboard holds no Quillmoor message");
    return boxes.size() == 1 && boxes[0].title == title && text &&
           boxes[0].icon == QMessageBox::Information && boxes[0].buttons == 1;
}

std::vector<SeenBox> Decrypt(forms::Program& program, const QString& password) {
    Type(program.form3->Text4, password);
    return Click(program.form3->SSCommand1);
}

// Whether the user sees box at the centre of its place: nothing above it covers the spot.
bool Uncovered(QWidget& box) {
    QWidget* container = box.parentWidget();
    QWidget* top = container->childAt(box.geometry().center());
    return top != nullptr && (top == &box || box.isAncestorOf(top));
}

}  // namespace

class DecryptWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void opensWithTheRightPassword_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");  // what the decoded text starts with
        QTest::addColumn<bool>(
            "doubted");  // a box after the decoded text says it may be unreadable
        QTest::newRow("one line") << Sealed("Meet me at noon.", "Secret") << "Secret"
                                  << "Meet me at noon." + kMarker << false;
        QTest::newRow("lines, no-break space, 8-bit letters")
            << Sealed(QString::fromUtf8("Dear Ann,\r\n5\u00A0pm – café\r\n"), "ab 1!?") << "ab 1!?"
            << QString::fromUtf8("Dear Ann,\r\n5\u00A0pm – café\r\n") + kMarker << false;
        QTest::newRow("empty message") << Sealed("", "      ") << "      " << kMarker << false;
        // Not made by this program: it opens with the decoding of its own last six characters,
        // and the user is told why what is shown makes no sense.
        QTest::newRow("foreign text")
            << "A note from nowhere: zyxwvu" << ReferencePassword("A note from nowhere: zyxwvu")
            << QString() << true;
        QTest::newRow("text shorter than a password")
            << "abc" << ReferencePassword("abc") << QString() << true;
        // Changed on its way: one character of the message is another.
        QString changed = Sealed("Meet me at noon.", "Secret");
        changed[20] = QChar(changed[20].unicode() + 1);
        QTest::newRow("marker changed on its way") << changed << "Secret"
                                                   << "Meet me at noon." << true;
    }
    void opensWithTheRightPassword() {
        QFETCH(QString, received);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, doubted);
        forms::Program program;
        OpenDecryptWindow(program, received);
        QCOMPARE(program.form3->Text2.Text(), received);
        QCOMPARE(program.form3->Label1.Caption(), received.right(6));
        QCOMPARE(program.form3->Label2.Caption(), password);
        QVERIFY(Uncovered(program.form3->Text2));
        QTRY_VERIFY(program.form3->Text4.Editor()->hasFocus());

        const std::vector<SeenBox> boxes = Decrypt(program, password);
        if (doubted) {
            QCOMPARE(boxes.size(), size_t(1));
            QCOMPARE(boxes[0].title, kUnreadableTitle);
            QCOMPARE(boxes[0].text, kUnreadableText);
        } else {
            QVERIFY(boxes.empty());
        }

        const QString decoded = program.form3->Text3.Text();
        QCOMPARE(decoded, Opened(received));
        QVERIFY(decoded.startsWith(message));
        QCOMPARE(decoded.size(), received.size());
        QVERIFY(!program.form3->Text2.IsVisible());
        QVERIFY(!program.form3->Text1.IsVisible());
        QVERIFY(Uncovered(program.form3->Text3));
        QCOMPARE(platform::Clipboard::GetText(), received);
        QCOMPARE(program.form3->Text2.Text(), received);
    }

    void wrongPasswordsAreRefused_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("title");
        const QString envelope = Sealed("Meet me at noon.", "Secret");
        QTest::newRow("wrong password") << envelope << "Secrex" << kRefusedTitle;
        QTest::newRow("wrong case") << envelope << "secret" << kRefusedTitle;
        QTest::newRow("too short") << envelope << "Secre" << kRefusedTitle;
        QTest::newRow("trailing space") << envelope << "Secret " << kRefusedTitle;
        QTest::newRow("none") << envelope << QString() << kRefusedTitle;
        // Texts that hold no envelope, whatever password is typed, are told apart.
        QTest::newRow("foreign text, sender's password") << "Hello, just a note."
                                                         << "Secret" << kNoMessageTitle;
        // Characters outside the 8-bit set: no envelope of this program, whatever its end says.
        const QString uncarried = QString::fromUtf8("Привет \U0001F600 abcdef");
        QTest::newRow("uncarried characters, own reference")
            << uncarried << ReferencePassword("abcdef") << kNoMessageTitle;
        QTest::newRow("uncarried at the end, no password")
            << QString::fromUtf8("\U0001F600\U0001F600\U0001F600") << QString() << kNoMessageTitle;
        QTest::newRow("uncarried inside an envelope")
            << QString::fromUtf8("\u4F60") + envelope << "Secret" << kNoMessageTitle;
    }
    void wrongPasswordsAreRefused() {
        QFETCH(QString, received);
        QFETCH(QString, password);
        QFETCH(QString, title);
        forms::Program program;
        OpenDecryptWindow(program, received);

        // As often as the user likes: there is no limit on attempts.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            QVERIFY(Refused(Decrypt(program, attempt == 1 ? password : QString()), title));
        }

        QCOMPARE(program.form3->Text4.Text(), password);
        QCOMPARE(program.form3->Text3.Text(), QString());
        QCOMPARE(program.form3->Text2.Text(), received);
        QVERIFY(program.form3->Text2.IsVisible());
        QVERIFY(program.form3->Text1.IsVisible());
        QCOMPARE(platform::Clipboard::GetText(), received);
    }

    // "ö" as the sixth character encodes to code 0, which clipboards and mail programs drop at
    // the end of a text: the right password still opens it, every other one is refused.
    void anEnvelopeThatLostItsTrailingNulStillOpens() {
        const QString password = QString::fromUtf8("abcdeö");
        const QString envelope = Sealed("meet at 5", password);
        QCOMPARE(envelope.back(), QChar(0));
        const QString received = envelope.chopped(1);

        forms::Program program;
        OpenDecryptWindow(program, received);
        QVERIFY(Refused(Decrypt(program, "abcdeo")));
        program.form3->Text4.SetText({});
        QVERIFY(Decrypt(program, password).empty());

        QCOMPARE(program.form3->Text3.Text(), Opened(envelope));
        QCOMPARE(platform::Clipboard::GetText(), received);
    }

    // What e-mail does to a text copied out of it: the right password still opens the envelope
    // it once was, with no doubt raised, while the received text stays as it came.
    void anEnvelopeChangedByMailStillOpens_data() {
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<QString>("received");
        const QString envelope = Sealed("Meet me at noon,\r\nby the old mill.", "Secret");
        QTest::newRow("a line break after it") << envelope << envelope + "\r\n";
        QTest::newRow("a space and a line break in front") << envelope << " \n" + envelope;
        QTest::newRow("tabs and spaces around it") << envelope << "\t  " + envelope + " \t";
        const QString withNul = Sealed("meet at 5", QString::fromUtf8("abcdeö"));
        QTest::newRow("its NUL lost, a line break added") << withNul << withNul.chopped(1) + "\n";
        const QString longer = Sealed(QString(150, QChar('x')) + " and the rest", "Secret");
        QString wrapped;
        for (qsizetype at = 0; at < longer.size(); at += 72) {
            wrapped += longer.mid(at, 72) + "\r\n";
        }
        QTest::newRow("wrapped at 72 columns") << longer << wrapped;
    }
    void anEnvelopeChangedByMailStillOpens() {
        QFETCH(QString, envelope);
        QFETCH(QString, received);
        const QString password = ReferencePassword(envelope);
        forms::Program program;
        OpenDecryptWindow(program, received);
        QVERIFY(Refused(Decrypt(program, "Secrex")));
        program.form3->Text4.SetText({});

        QVERIFY(Decrypt(program, password).empty());

        QCOMPARE(program.form3->Text3.Text(), Opened(envelope));
        QCOMPARE(program.form3->Label2.Caption(), password);
        QCOMPARE(program.form3->Label1.Caption(), received.right(6));
        QCOMPARE(program.form3->Text2.Text(), received);
        QCOMPARE(platform::Clipboard::GetText(), received);
    }

    // The clipboard holding no text "succeeds" with no password, shows nothing and says why.
    void emptyClipboardOpensToNothing() {
        forms::Program program;
        QGuiApplication::clipboard()->clear();
        program.form1->Show();
        program.form3->Show();
        QCOMPARE(program.form3->Text2.Text(), QString());
        QCOMPARE(program.form3->Label2.Caption(), QString());

        const std::vector<SeenBox> boxes = Decrypt(program, QString());
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].title, QString("Nothing To Decrypt"));
        QVERIFY(boxes[0].text.startsWith("The clipboard held no text to decrypt."));

        QCOMPARE(program.form3->Text3.Text(), QString());
        QVERIFY(!program.form3->Text2.IsVisible());
        QCOMPARE(platform::Clipboard::GetText(), QString());
    }

    // A second press once showed the message twice.
    void repeatedPressShowsTheMessageOnce() {
        forms::Program program;
        const QString envelope = Sealed("just once", "Secret");
        OpenDecryptWindow(program, envelope);
        QVERIFY(Decrypt(program, "Secret").empty());

        QVERIFY(Click(program.form3->SSCommand1).empty());

        QCOMPARE(program.form3->Text3.Text(), Opened(envelope));
    }

    void switchingBackRereadsTheClipboard() {
        forms::Program program;
        OpenDecryptWindow(program, Sealed("first", "first1"));
        Type(program.form3->Text4, "half");
        program.form1->Show();
        const QString second = Sealed("second message", "second");
        platform::Clipboard::SetText(second);

        program.form3->activateWindow();  // the user clicks on the decrypt window

        QTRY_COMPARE(program.form3->Text2.Text(), second);
        QCOMPARE(program.form3->Text4.Text(), QString());
        QCOMPARE(program.form3->Label2.Caption(), QString("second"));
        QVERIFY(Refused(Decrypt(program, "first1")));
        program.form3->Text4.SetText({});
        QVERIFY(Decrypt(program, "second").empty());
        QCOMPARE(program.form3->Text3.Text(), Opened(second));
    }

    void secondOpeningChecksOnlyTheNewText() {
        forms::Program program;
        OpenDecryptWindow(program, Sealed("first", "first1"));
        QVERIFY(Decrypt(program, "first1").empty());
        QVERIFY(Click(program.form3->SSCommand3).empty());
        QVERIFY(!program.form3->IsVisible());
        QVERIFY(program.form1->IsVisible());
        QCOMPARE(program.form3->Text2.Text(), QString());
        QCOMPARE(program.form3->Text3.Text(), QString());

        const QString second = Sealed("second message", "second");
        OpenDecryptWindow(program, second);
        // Text2 stays hidden once hidden: the user sees the empty Text3.
        QVERIFY(!program.form3->Text2.IsVisible());
        QCOMPARE(program.form3->Text2.Text(), second);
        QVERIFY(Refused(Decrypt(program, "first1")));
        program.form3->Text4.SetText({});
        QVERIFY(Decrypt(program, "second").empty());

        QCOMPARE(program.form3->Text3.Text(), Opened(second));
    }

    void logoPanelUncoversTheDecodedText() {
        forms::Program program;
        OpenDecryptWindow(program, Sealed("hello", "Secret"));

        QTest::mouseClick(&program.form3->SSPanel4, Qt::LeftButton);

        QVERIFY(!program.form3->Text2.IsVisible());
        QVERIFY(Uncovered(program.form3->Text3));
        QCOMPARE(program.form3->Text3.Text(), QString());
        QVERIFY(Decrypt(program, "Secret").empty());
        QCOMPARE(program.form3->Text3.Text(), Opened(Sealed("hello", "Secret")));
    }

    // The working fields lie under the password panel, where the user never sees them.
    void referenceFieldsLieUnderThePasswordPanel() {
        forms::Program program;
        OpenDecryptWindow(program, Sealed("hello", "Secret"));
        for (platform::Label* label : {&program.form3->Label1, &program.form3->Label2}) {
            QVERIFY(label->isVisible());
            QVERIFY(!Uncovered(*label));
            QVERIFY(program.form3->SSPanel3.geometry().contains(label->geometry()));
        }
    }
};

QTEST_MAIN(DecryptWindowTest)
#include "decrypt_window_test.moc"
