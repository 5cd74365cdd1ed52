// No copy of the typed password or of the message, in UTF-8 or UTF-16, is left in the memory of
// the process once a window has been left with "Return To Main Menu", or once the program ends.
// Each test types a random password and message, drives the windows, wipes its own copies and
// looks through the whole memory of this process, freed blocks and stacks included.
#include "forms/secrets.h"
#include "age/password_fingerprint.h"
#include "age/secret_bytes.h"
#include "codes/code1.h"
#include "form_test_support.h"
#include "memory_scan.h"
#include "platform/wipe.h"

using namespace forms_test;

namespace {

constexpr std::u16string_view kLetters =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Outside the 8-bit set too, so that Code 2's UTF-8 differs from its UTF-16 in length.
constexpr std::u16string_view kWide =
    u"abcdefghijklmnopqrstuvwxyz0123456789 \u00E9\u00FC\u0416\u044F\u4F60";

// A random text, and what the scan looks for: the test's own copies are wiped before a scan.
struct Typed {
    explicit Typed(std::u16string_view alphabet, std::size_t length)
        : source(memory_scan::RandomText(length, alphabet)),
          text(platform::FromUtf16(source)),
          secret(source) {
        memory_scan::Wipe(source);
    }
    void Forget() { platform::Release(text); }

    std::u16string source;
    QString text;
    memory_scan::Secret secret;
};

bool LeavesNoCopy(const Typed& typed, const char* what) {
    const memory_scan::Copies copies = memory_scan::Find(typed.secret);
    if (copies.Count() != 0) {
        qWarning("%s: %s", what, copies.Describe().c_str());
    }
    return copies.Count() == 0;
}

// The password encoded as the password window encodes it. Its 8-bit copies are wiped here: the
// test's stack scrub misses frames that AddressSanitizer keeps off the stack.
QString EncodedPassword(const QString& password) {
    cipher::SystemTextResult system = platform::ToSystemText(password);
    cipher::Text encoded = cipher::EncodePassword(system.text);
    const QString wide = platform::FromSystemText(encoded);
    age::Wipe(system.text);
    age::Wipe(encoded);
    return wide;
}

// Sealed as another sender's program would, before the decrypt window gets it, by the codes
// themselves, which leave no copies; the stack under the encoding is scrubbed by the test.
QString SealedWith(int code, const QString& message, const QString& password) {
    if (code == 2) {
        return SealedQuickly(message, password);
    }
    const QString encoded = EncodedPassword(password);
    const auto sealed = codes::code1::Seal(platform::Utf16(message), platform::Utf16(encoded));
    return sealed.ok() ? platform::FromUtf16(sealed.value()) : QString();
}

}  // namespace

class SecretsTest : public QObject {
    Q_OBJECT
  private slots:
    // Typed in the password and compose windows, sealed (Code 2 on its own thread), and left.
    void composeWindowLeavesNothingAfterReturn_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("Code 1") << 1;
        QTest::newRow("Code 2") << 2;
    }
    void composeWindowLeavesNothingAfterReturn() {
        QFETCH(int, code);
        forms::Program program;
        program.code2WorkFactor = kQuickWorkFactor;
        Typed password(kLetters, 6);
        Typed message(code == 1 ? kLetters : kWide, 120);
        program.form1->Show();
        memory_scan::RunDeep([&] {
            QVERIFY(OpenComposeWindow(program, password.text));
            // Typed, deleted and typed again: the editor's history holds the first.
            Type(program.form2->Text1, message.text);
            QTest::keyClick(program.form2->Text1.Editor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(program.form2->Text1.Editor(), Qt::Key_Delete);
            Type(program.form2->Text1, message.text);
            auto& button = code == 1 ? program.form2->SSCommand1 : program.form2->SSCommand2;
            const auto boxes = ClickAndWait(button);
            QCOMPARE(boxes.size(), std::size_t(1));
            QCOMPARE(boxes[0].title, QString("Successful Encryption"));
            Click(program.form2->SSCommand3);
            QVERIFY(program.form1->IsVisible());
            // What the clipboard serves is the output, and stays; the test's own reading goes.
            QString sealed = platform::Clipboard::GetText();
            QVERIFY(!sealed.isEmpty());
            platform::Release(sealed);
        });
        password.Forget();
        message.Forget();
        QVERIFY(LeavesNoCopy(password, "password"));
        QVERIFY(LeavesNoCopy(message, "message"));
    }

    // The received text opened with its password (Code 2 on its own thread), shown, and left.
    void decryptWindowLeavesNothingAfterReturn_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("Code 1") << 1;
        QTest::newRow("Code 2") << 2;
    }
    void decryptWindowLeavesNothingAfterReturn() {
        QFETCH(int, code);
        forms::Program program;
        Typed password(kLetters, 6);
        Typed message(code == 1 ? kLetters : kWide, 120);
        memory_scan::RunDeep([&] {
            QString received = SealedWith(code, message.text, password.text);
            OpenDecryptWindow(program, received);
            platform::Release(received);
            Type(program.form3->Text4, password.text);
            QVERIFY(ClickAndWait(program.form3->SSCommand1).empty());
            QVERIFY(program.form3->Text3.Text().startsWith(message.text));
            Click(program.form3->SSCommand3);
            QVERIFY(program.form1->IsVisible());
        });
        age::ScrubStack();  // the sender's sealing, which the test did itself
        password.Forget();
        message.Forget();
        QVERIFY(LeavesNoCopy(password, "password"));
        QVERIFY(LeavesNoCopy(message, "message"));
    }

    // The user switches to the main window and back while Code 2 opens: the window takes the
    // clipboard in anew and the answer, which belongs to the text no longer shown, is dropped.
    // The dropped message must be wiped like a shown one.
    void decryptWindowWipesAnAnswerItDrops() {
        forms::Program program;
        Typed password(kLetters, 6);
        Typed message(kWide, 120);
        memory_scan::RunDeep([&] {
            QString received = SealedWith(2, message.text, password.text);
            OpenDecryptWindow(program, received);
            platform::Release(received);
            Type(program.form3->Text4, password.text);
            QTest::mouseClick(&program.form3->SSCommand1, Qt::LeftButton);
            platform::Clipboard::SetText("another text");
            program.form1->Show();
            program.form3->Show();
            QTRY_COMPARE(platform::BackgroundTasksRunning(), 0);
            QCOMPARE(program.form3->Text3.Text(), QString());
            Click(program.form3->SSCommand3);
            QVERIFY(program.form1->IsVisible());
        });
        age::ScrubStack();  // the sender's sealing, which the test did itself
        password.Forget();
        message.Forget();
        QVERIFY(LeavesNoCopy(message, "message"));
    }

    // The user copies the decoded message out of the window, then leaves it: the copy is cleared
    // from the clipboard, and neither the clipboard's data nor the watch on it keeps the text.
    void decryptWindowLeavesNothingAfterACopyAndReturn() {
        forms::Program program;
        Typed password(kLetters, 6);
        Typed message(kLetters, 120);
        memory_scan::RunDeep([&] {
            QString received = SealedWith(1, message.text, password.text);
            OpenDecryptWindow(program, received);
            platform::Release(received);
            Type(program.form3->Text4, password.text);
            QVERIFY(ClickAndWait(program.form3->SSCommand1).empty());
            QWidget* view = program.form3->Text3.Editor();
            view->setFocus();
            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            QVERIFY(platform::Clipboard::GetText().startsWith(message.text));
            Click(program.form3->SSCommand3);
            QVERIFY(program.form1->IsVisible());
            QVERIFY(!platform::Clipboard::GetText().contains(message.text));
        });
        age::ScrubStack();
        password.Forget();
        message.Forget();
        QVERIFY(LeavesNoCopy(message, "message"));
    }

    // The program ends while both windows still hold everything: the decoded message shown, a
    // sealed message in the compose window, the password window's fields.
    void endingLeavesNothing() {
        forms::Program program;
        program.code2WorkFactor = kQuickWorkFactor;
        Typed password(kLetters, 6);
        Typed message(kWide, 120);
        memory_scan::RunDeep([&] {
            QVERIFY(OpenComposeWindow(program, password.text));
            Type(program.form2->Text1, message.text);
            QCOMPARE(ClickAndWait(program.form2->SSCommand2).size(), std::size_t(1));
            program.form1->Show();
            program.form3->Show();  // the clipboard holds what the compose window sealed
            Type(program.form3->Text4, password.text);
            QVERIFY(ClickAndWait(program.form3->SSCommand1).empty());
            QVERIFY(program.form3->Text3.Text().startsWith(message.text));
            QVERIFY(!age::FingerprintKeyForTests().empty());
            forms::ForgetSecrets(program);
            QVERIFY(age::FingerprintKeyForTests().empty());
        });
        password.Forget();
        message.Forget();
        QVERIFY(LeavesNoCopy(password, "password"));
        QVERIFY(LeavesNoCopy(message, "message"));
    }
};

QTEST_MAIN(SecretsTest)
#include "secrets_test.moc"
