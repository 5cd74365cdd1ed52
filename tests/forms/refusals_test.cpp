// Every refusal says what happened and what to do next: a text that holds no message is told
// apart from a wrong password, and a password Code 1 cannot carry is refused only by Code 1.
#include "age/age.h"
#include "form_test_support.h"
#include "forms/failure_box.h"

using namespace forms_test;

namespace {

const QString kEnvelopePassword = "Secret";
const QString kOnlyCode2 = QString::fromUtf8("ab€cdĉ");  // "ĉ" is outside Code 1's 8-bit set
const QString kWrongPasswordText = "You Are Not Authorised To View This File ";
// The window takes the clipboard in when it is opened from the main menu, not when the user
// comes back to it from the e-mail: every box that asks for a new copy says how it is taken in.
const QStringList kCopyHint{"select the whole encrypted text", "(ctrl) + c",
                            "\"Return To Main Menu\" and \"Decrypt\" again"};

struct Step {
    // What happens: returns the boxes the windows showed.
    std::function<std::vector<SeenBox>(forms::Program&)> run;
};

}  // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(platform::Clipboard::ReadStatus)

namespace {

std::vector<SeenBox> DecryptWith(forms::Program& program, const QString* received,
                                 const QString& password) {
    if (received == nullptr) {
        QGuiApplication::clipboard()->clear();
        program.form1->Show();
        program.form3->Show();
    } else {
        OpenDecryptWindow(program, *received);
    }
    Type(program.form3->Text4, password);
    return ClickAndWait(program.form3->SSCommand1);
}

std::vector<SeenBox> SealWith(forms::Program& program, const QString& password,
                              platform::SSCommand forms::Form2::*button) {
    program.code2WorkFactor = kQuickWorkFactor;
    platform::Clipboard::SetText("earlier text");
    if (!OpenComposeWindow(program, password)) {
        return {{"the password window refused the password", {}, QMessageBox::NoIcon, 0}};
    }
    Type(program.form2->Text1, "Meet me at noon.");
    return ClickAndWait((*program.form2).*button);
}

}  // namespace

class RefusalsTest : public QObject {
    Q_OBJECT
  private slots:
    void eachRefusalHasItsOwnBox_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("title");  // empty: no box, the code sealed
        QTest::addColumn<QStringList>("says");
        static const QString plain = "Hello, just plain text.";
        static const QString envelope = Sealed("Meet me at noon.", kEnvelopePassword);
        static const QString block = SealedQuickly("Meet me at noon.", kEnvelopePassword);
        const QStringList copyHint = kCopyHint;
        QTest::newRow("plain text")
            << Step{[](forms::Program& p) { return DecryptWith(p, &plain, "abcdef"); }}
            << "No Quillmoor Message"
            << (QStringList{"The clipboard holds no Quillmoor message"} + copyHint);
        QTest::newRow("empty clipboard")
            << Step{[](forms::Program& p) { return DecryptWith(p, nullptr, "abcdef"); }}
            << "Nothing To Decrypt"
            << (QStringList{"The clipboard held no text to decrypt."} + copyHint);
        QTest::newRow("Code 1 envelope, wrong password")
            << Step{[](forms::Program& p) { return DecryptWith(p, &envelope, "Secrex"); }}
            << "Invalid Password" << QStringList{kWrongPasswordText};
        QTest::newRow("Code 2 block, wrong password")
            << Step{[](forms::Program& p) { return DecryptWith(p, &block, "Secrex"); }}
            << "Invalid Password" << QStringList{kWrongPasswordText};
        QTest::newRow("Code 1-only password, Code 1")
            << Step{[](forms::Program& p) {
                   return SealWith(p, kOnlyCode2, &forms::Form2::SSCommand1);
               }}
            << "Character Not Supported By Code 1"
            << QStringList{"position 6 of the password", "Nothing has been encrypted",
                           "\"Encrypt Using Code 2\" can carry it"};
        QTest::newRow("Code 1-only password, Code 2") << Step{[](forms::Program& p) {
            return SealWith(p, kOnlyCode2, &forms::Form2::SSCommand2);
        }} << "Successful Encryption" << QStringList{"Message encrypted and copied"};
    }
    void eachRefusalHasItsOwnBox() {
        QFETCH(Step, step);
        QFETCH(QString, title);
        QFETCH(QStringList, says);
        forms::Program program;
        const QString before = platform::Clipboard::GetText();

        const std::vector<SeenBox> boxes = step.run(program);

        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, title);
        QCOMPARE(boxes[0].icon, QMessageBox::Information);
        for (const QString& part : says) {
            QVERIFY2(boxes[0].text.contains(part), qPrintable(boxes[0].text));
        }
        // The password is never shown back, not even the character refused.
        QVERIFY(!boxes[0].text.contains(QString::fromUtf8("ĉ")));
        if (program.form3.Created() && program.form3->IsVisible()) {
            QVERIFY(program.form3->Text3.Text().isEmpty());
        }
    }

    // A clipboard whose owner never handed its text over, or that held too much: coming back to
    // the window from the e-mail reads nothing anew, so the box must not send the user there.
    void anUnreadClipboardTellsTheWayToTakeANewCopyIn_data() {
        QTest::addColumn<platform::Clipboard::ReadStatus>("read");
        QTest::newRow("unreadable") << platform::Clipboard::ReadStatus::kUnreadable;
        QTest::newRow("too large") << platform::Clipboard::ReadStatus::kTooLarge;
    }
    void anUnreadClipboardTellsTheWayToTakeANewCopyIn() {
        QFETCH(platform::Clipboard::ReadStatus, read);
        const std::optional<forms::FailureBox> box = forms::BoxFor(read);
        QVERIFY(box.has_value());
        for (const QString& part : kCopyHint) {
            QVERIFY2(box->text.contains(part), qPrintable(box->text));
        }
        QVERIFY2(!box->text.contains("come back to this window"), qPrintable(box->text));
    }

    // What the refused and the accepted Code 1-only password leave on the clipboard.
    void aCode1OnlyPasswordSealsWithCode2Only() {
        forms::Program refused;
        SealWith(refused, kOnlyCode2, &forms::Form2::SSCommand1);
        QCOMPARE(platform::Clipboard::GetText(), QString("earlier text"));
        QVERIFY(refused.form2->Text1.IsVisible());
        QCOMPARE(refused.form2->Text1.Text(), QString("Meet me at noon."));

        forms::Program sealed;
        SealWith(sealed, kOnlyCode2, &forms::Form2::SSCommand2);
        const auto opened =
            age::Decrypt(platform::Clipboard::GetText().toStdString(), kOnlyCode2.toStdString());
        QVERIFY(opened.ok());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(opened.value().data()),
                            qsizetype(opened.value().size())),
                 QByteArray("Meet me at noon."));
    }
};

QTEST_MAIN(RefusalsTest)
#include "refusals_test.moc"
