// Code 2 through the compose and decrypt windows: any text, sealed in the age format off the UI
// thread, opened again with its password, every failure told in its own words.
#include <QFile>

#include "age/age.h"
#include "age/armor.h"
#include "codes/code2.h"
#include "form_test_support.h"
#include "forms/failure_box.h"
#include "platform/background_task.h"
#include "platform/system_text.h"

using namespace forms_test;

namespace {

// Six characters, but seven bytes in UTF-8, as é takes two. Sealing and opening agree only if both
// turn the password into the same bytes.
const QString kPassword = QString::fromUtf8("mot dé");
const QString kArmourStart = "-----BEGIN AGE ENCRYPTED FILE-----\r\n";

// Opens the armour with the age library alone, so a fault shared by both windows cannot hide. A
// failure comes back as text and shows up in the caller's comparison by name.
QString OpenedByTheLibrary(const QString& armour, const QString& password) {
    const auto opened = age::Decrypt(armour.toStdString(), password.toStdString());
    if (!opened.ok()) {
        return "failed: " + QString::fromUtf8(age::FailureName(opened.failure()).data());
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(opened.value().data()),
                             qsizetype(opened.value().size()));
}

// A community vector's age file, armoured as it would arrive by e-mail.
QString ArmouredVector(const char* name) {
    QFile file(QString(AGE_TESTKIT_DIR) + "/" + name);
    if (!file.open(QIODevice::ReadOnly)) {
        // An empty result stands for a file that could not be opened; the test that uses it checks
        // for this first.
        return {};
    }
    const QByteArray all = file.readAll();
    // The vector starts with lines describing the test, closed by a blank line. Adding 2 steps
    // over both line feeds to the first byte of the age file, which is binary and must be kept by
    // length.
    const QByteArray body = all.mid(all.indexOf("\n\n") + 2);
    return QString::fromStdString(
        age::Armor(age::AsBytes({body.constData(), size_t(body.size())}), "\r\n"));
}

// The decrypt window holding a message sealed at the full work factor, its password typed:
// pressing "Decrypt Message" then takes about a second in the background.
void OpenSlowMessage(forms::Program& program, const QString& message) {
    // Sealed without the compose window, so that the full work factor applies only here. The tests
    // that use this need the work to last long enough to act while it runs.
    const auto sealed = codes::code2::Seal(platform::Utf16(message), platform::Utf16(kPassword),
                                           age::kDefaultWorkFactor);
    QVERIFY(sealed.ok());
    OpenDecryptWindow(program, platform::FromUtf16(sealed.value()));
    Type(program.form3->Text4, kPassword);
}

// Goes through the keyboard, so the text takes the path of a real paste. It leaves the text on the
// clipboard: a test that watches the clipboard has to set it again afterwards.
void PasteInto(platform::TextBox& box, const QString& text) {
    platform::Clipboard::SetText(text);
    QTest::keyClick(box.Editor(), Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class Code2WindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // The most a message may ask for is work factor 22: 2^(22-18) seconds at about a second
    // for the default 18, and 128 * 8 * 2^22 bytes, 4 GiB.
    void theTooCostlyBoxStatesTheLimit() {
        const forms::FailureBox box = forms::BoxFor({codes::FailureKind::kTooCostly});
        QCOMPARE(box.title, QString("Message Too Costly To Open"));
        QVERIFY2(box.text.contains("(over 16 seconds and 4 GB of memory for each try)"),
                 qPrintable(box.text));
    }

    void composeWindowSealsAnyTextThatTheAgeFormatOpens_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << "Meet me at noon.";
        QTest::newRow("empty") << QString();
        QTest::newRow("lines as CR LF") << "Dear Ann,\r\n\r\nSee you.\r\n";
        QTest::newRow("beyond Code 1")
            << QString::fromUtf8("Привет 😀 中文 and a\u00A0no-break space");
    }
    void composeWindowSealsAnyTextThatTheAgeFormatOpens() {
        QFETCH(QString, message);
        forms::Program program;
        // Has to be set before the button is pressed, or each seal would take the full work
        // factor.
        program.code2WorkFactor = kQuickWorkFactor;
        QVERIFY(OpenComposeWindow(program, kPassword));
        PasteInto(program.form2->Text1, message);

        const std::vector<SeenBox> boxes = ClickAndWait(program.form2->SSCommand2);

        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, QString("Successful Encryption"));
        // Pasting left the message on the clipboard, so finding armour there shows that sealing
        // replaced it.
        const QString armour = platform::Clipboard::GetText();
        QVERIFY(armour.startsWith(kArmourStart));
        QCOMPARE(OpenedByTheLibrary(armour, kPassword), message);
        QVERIFY(!program.form2->Text1.IsVisible());

        // Again: a fresh seal of the same message, whatever Code 1 did in between.
        // Code 1 refuses: the password has sealed with Code 2 (or the message is beyond Code 1).
        QCOMPARE(Click(program.form2->SSCommand1).size(), 1u);
        QCOMPARE(ClickAndWait(program.form2->SSCommand2).size(), 1u);
        const QString again = platform::Clipboard::GetText();
        // The age format draws a new salt and file key for each seal, so the same message and
        // password must not give the same armour twice.
        QVERIFY(again != armour);
        QCOMPARE(OpenedByTheLibrary(again, kPassword), message);
    }

    // Half of a character pair on its own has no UTF-8 form: refused, never sealed as "?".
    void composeWindowRefusesABrokenCharacter() {
        forms::Program program;
        program.code2WorkFactor = kQuickWorkFactor;
        QVERIFY(OpenComposeWindow(program, kPassword));
        // 0xD800 is the first half of a pair and "c" cannot be its second. With "a" at 1 and "b"
        // at 2, it stands at position 3, which is how the box counts.
        PasteInto(program.form2->Text1, QString("ab") + QChar(0xD800) + "c");
        // Replaces what the paste left behind, so that the check below can tell an untouched
        // clipboard from a written one.
        platform::Clipboard::SetText("before");

        const std::vector<SeenBox> boxes = ClickAndWait(program.form2->SSCommand2);

        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, QString("Broken Character In Message"));
        QVERIFY(boxes[0].text.contains("position 3"));
        QCOMPARE(platform::Clipboard::GetText(), QString("before"));
        QVERIFY(program.form2->Text1.IsVisible());
    }

    void decryptWindowOpensCode2AndPutsBackOnlyTheReceivedText() {
        const QString message = QString::fromUtf8("Line one\r\nZweite Zeile: 😀");
        // Built like a quoted reply: a greeting, the armour with "> " before every line but its
        // first, then a signature. The window must find the message within this and see past the
        // quote marks.
        const QString received = "Hi Bob, here it is:\r\n\r\n" +
                                 SealedQuickly(message, kPassword).replace("\r\n", "\r\n> ") +
                                 "\r\n-- \r\nAnn";
        forms::Program program;
        OpenDecryptWindow(program, received);
        Type(program.form3->Text4, kPassword);

        QVERIFY(ClickAndWait(program.form3->SSCommand1).empty());

        QCOMPARE(program.form3->Text3.Text(), message);
        QVERIFY(!program.form3->Text2.IsVisible());
        QVERIFY(!program.form3->Text1.IsVisible());
        // The clipboard must hold the whole mail as it came, neither the opened message nor the
        // armour alone.
        QCOMPARE(platform::Clipboard::GetText(), received);
        // A second press must open the message again, although the box with the received text is
        // now hidden.
        QVERIFY(ClickAndWait(program.form3->SSCommand1).empty());
        QCOMPARE(program.form3->Text3.Text(), message);
    }

    void decryptWindowExplainsEachFailure_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        const QString sealed = SealedQuickly("the message", kPassword);
        QString changed = sealed;
        // Takes 'B' if the character was 'A' and 'A' otherwise, so it always differs from the one
        // it replaces.
        changed[changed.size() - 60] = changed[changed.size() - 60] == 'A' ? 'B' : 'A';
        QTest::newRow("wrong password") << sealed << "mot de"
                                        << "Invalid Password";
        QTest::newRow("wrong case") << sealed << QString::fromUtf8("MOT DÉ") << "Invalid Password";
        QTest::newRow("empty password") << sealed << QString() << "Invalid Password";
        QTest::newRow("changed on the way") << changed << kPassword << "Damaged Message";
        QTest::newRow("cut short")
            << sealed.left(sealed.size() - 100) << kPassword << "Damaged Message";
        QTest::newRow("encrypted to a key")
            << ArmouredVector("x25519") << kPassword << "Not Encrypted With A Password";
        // One step above the highest work factor accepted, 22. The password typed is plain
        // "password", not the one used elsewhere here.
        QTest::newRow("work factor 23") << ArmouredVector("scrypt_work_factor_23") << "password"
                                        << "Message Too Costly To Open";
        // 0xE9 would need continuation bytes after it, and 0xFF and 0xFE never occur in UTF-8. The
        // file is intact and the password right, so only reading the content as text can fail.
        const std::string notText = "caf\xE9 \xFF\xFE end";
        const auto file = age::Encrypt(age::AsBytes(notText), kPassword.toStdString(), 10);
        QTest::newRow("not a text")
            << QString::fromStdString(file.value()) << kPassword << "Not A Text Message";
    }
    void decryptWindowExplainsEachFailure() {
        QFETCH(QString, received);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        // Catches a vector file that could not be read, which would otherwise look like a wrong
        // answer from the window.
        QVERIFY(!received.isEmpty());
        forms::Program program;
        OpenDecryptWindow(program, received);
        Type(program.form3->Text4, typed);

        const std::vector<SeenBox> boxes = ClickAndWait(program.form3->SSCommand1);

        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, title);
        QCOMPARE(boxes[0].icon, QMessageBox::Information);
        // A failure must leave the window as it was, with the received text still shown and still
        // on the clipboard, so that the user can try again.
        QVERIFY(program.form3->Text3.Text().isEmpty());
        QVERIFY(program.form3->Text2.IsVisible());
        QCOMPARE(platform::Clipboard::GetText(), received);
    }

    void buttonsWaitWhileTheKeyIsDerived() {
        forms::Program program;
        OpenSlowMessage(program, "slow one");
        const std::vector<SeenBox> boxes = AnsweringBoxes([&] {
            // Plain mouse clicks, because waiting for the first to finish would defeat the test.
            // The second must not start another task, so the count stays at 1, and the third must
            // not leave the window.
            QTest::mouseClick(&program.form3->SSCommand1, Qt::LeftButton);
            QTest::mouseClick(&program.form3->SSCommand1, Qt::LeftButton);
            QTest::mouseClick(&program.form3->SSCommand3, Qt::LeftButton);
            QCOMPARE(platform::BackgroundTasksRunning(), 1);
            QVERIFY(program.form3->IsVisible());
            // Waiting this way keeps the event loop turning, which lets the finished task hand its
            // answer to the window.
            QTRY_COMPARE_WITH_TIMEOUT(platform::BackgroundTasksRunning(), 0, 60000);
        });
        QVERIFY(boxes.empty());
        QCOMPARE(program.form3->Text3.Text(), QString("slow one"));
    }

    // Switching away and back takes in the clipboard anew; an answer for the old text is dropped.
    void anAnswerForATextNoLongerShownIsDropped() {
        forms::Program program;
        OpenSlowMessage(program, "old one");
        const std::vector<SeenBox> boxes = AnsweringBoxes([&] {
            QTest::mouseClick(&program.form3->SSCommand1, Qt::LeftButton);
            QCOMPARE(platform::BackgroundTasksRunning(), 1);
            // The clipboard has to change while the task is still running, and before the window
            // is shown again, since that is when it takes the text in.
            platform::Clipboard::SetText("another text");
            program.form1->Show();
            program.form3->Show();
            QTRY_COMPARE_WITH_TIMEOUT(platform::BackgroundTasksRunning(), 0, 60000);
        });
        QVERIFY(boxes.empty());
        // An answer let through would put "old one" here, beside a received text it does not
        // belong to.
        QVERIFY(program.form3->Text3.Text().isEmpty());
        QCOMPARE(program.form3->Text2.Text(), QString("another text"));
        QCOMPARE(platform::Clipboard::GetText(), QString("another text"));
    }
};

QTEST_MAIN(Code2WindowsTest)
#include "code2_windows_test.moc"
