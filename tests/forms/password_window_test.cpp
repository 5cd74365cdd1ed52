// The password window takes exactly six characters and hands their encoded form on.
#include "form_test_support.h"
#include "forms/failure_box.h"

using namespace forms_test;

// Each test shows Form4, types into Text1, presses SSCommand1 and then looks at three things: the
// boxes shown, the encoded password in the hidden Text2, and whether Form2, the compose window,
// has taken over. A refused password leaves Form4 up with Text2 empty; an accepted one hides it
// and opens Form2.
class PasswordWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void wrongLengthIsRefused_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("five") << QString("abcde");
        QTest::newRow("seven") << QString("abcdefg");
        QTest::newRow("none") << QString();
        // Spaces count: this is seven characters, while trimming would make it six and let it
        // through.
        QTest::newRow("seven, one a leading space") << QString(" abcdef");
    }
    void wrongLengthIsRefused() {
        QFETCH(QString, password);
        forms::Program program;
        program.form4->Show();
        Type(program.form4->Text1, password);

        const std::vector<SeenBox> boxes = Click(program.form4->SSCommand1);

        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, QString("Invalid Password Length"));
        QCOMPARE(boxes[0].text, QString("Password Must Be 6 Characters In Length"));
        QCOMPARE(boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes[0].buttons, 1);
        // The wrong password is wiped and the focus put back, which is what lets the typing
        // further down start from an empty field.
        QCOMPARE(program.form4->Text1.Text(), QString());
        // Waits, since the focus returns through the event loop after the box has gone.
        QTRY_VERIFY(program.form4->Text1.Editor()->hasFocus());
        QCOMPARE(program.form4->Text2.Text(), QString());
        QVERIFY(program.form4->IsVisible());
        QVERIFY(!program.form2->IsVisible());
        // The user can type again at once.
        Type(program.form4->Text1, "Secret");
        QVERIFY(Click(program.form4->SSCommand1).empty());
        QVERIFY(program.form2->IsVisible());
    }

    void anySixCharactersAreAccepted_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("letters") << QString("SeCret");
        QTest::newRow("digits") << QString("123456");
        // Guards against trimming from the other side: trimmed, this password would have no
        // characters left.
        QTest::newRow("six spaces") << QString("      ");
        QTest::newRow("punctuation") << QString("!\"#*.,");
        // Six characters but eight bytes in UTF-8, as ü and ß take two each. Counting bytes would
        // refuse it.
        QTest::newRow("accented letters") << QString::fromUtf8("Grüße!");
    }
    void anySixCharactersAreAccepted() {
        QFETCH(QString, password);
        forms::Program program;
        program.form4->Show();
        Type(program.form4->Text1, password);

        QVERIFY(Click(program.form4->SSCommand1).empty());

        // The expected value comes from the cipher's own encoder, fed with the password in the
        // system's 8-bit form, so this checks the handing on and not the encoding.
        QCOMPARE(program.form4->Text2.Text(),
                 platform::FromSystemText(cipher::EncodePassword(System(password))));
        QVERIFY(!program.form4->Text2.IsVisible());
        QVERIFY(!program.form4->IsVisible());
        QVERIFY(program.form2->IsVisible());
        QTRY_VERIFY(program.form2->Text1.Editor()->hasFocus());
    }

    // Code 1 works in an 8-bit set, Code 2 in any text: a password only Code 2 carries is
    // taken, and nothing half-encoded is kept for Code 1 (the compose window refuses it there).
    void aPasswordOnlyCode2CarriesIsTakenWithNoEncodedForm() {
        forms::Program program;
        program.form4->Show();
        // Six characters, so the length is right; only the Cyrillic letter has no place in the
        // 8-bit set.
        Type(program.form4->Text1, QString::fromUtf8("abЖdef"));

        QVERIFY(Click(program.form4->SSCommand1).empty());

        // Five of the six characters could be encoded, but a partial result must not be kept.
        QCOMPARE(program.form4->Text2.Text(), QString());
        QVERIFY(program.form2->IsVisible());
        QVERIFY(!program.form4->IsVisible());
    }

    // Six characters as the user sees them: a character pair counts once.
    void charactersAreCountedAsSeen_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("taken");
        // The emoji is one character to the user but two UTF-16 units. This row has 7 units and 6
        // characters and is taken; the next has 6 units but only 5 characters and is refused.
        // Counting units would get both wrong.
        QTest::newRow("five and an emoji") << QString::fromUtf8("abcde\U0001F600") << true;
        QTest::newRow("four and an emoji") << QString::fromUtf8("abcd\U0001F600") << false;
        QTest::newRow("six and an emoji") << QString::fromUtf8("abcdef\U0001F600") << false;
    }
    void charactersAreCountedAsSeen() {
        QFETCH(QString, password);
        QFETCH(bool, taken);
        forms::Program program;
        program.form4->Show();
        Type(program.form4->Text1, password);
        const std::vector<SeenBox> boxes = Click(program.form4->SSCommand1);
        // Being taken shows in two ways at once: no box appears, and the compose window opens.
        QCOMPARE(boxes.empty(), taken);
        QCOMPARE(program.form2->IsVisible(), taken);
        if (!taken) {
            QCOMPARE(boxes[0].title, QString("Invalid Password Length"));
        }
    }

    void reopeningStartsWithBothFieldsEmpty() {
        forms::Program program;
        QVERIFY(OpenComposeWindow(program, "first1"));
        // Makes sure there is an encoded password to clear; otherwise the check after reopening
        // would prove nothing.
        QVERIFY(!program.form4->Text2.Text().isEmpty());
        program.form2->Hide();

        program.form4->Show();

        QCOMPARE(program.form4->Text1.Text(), QString());
        QCOMPARE(program.form4->Text2.Text(), QString());
        QTRY_VERIFY(program.form4->Text1.Editor()->hasFocus());
        // Only the new password is handed on, not the earlier one with it.
        Type(program.form4->Text1, "second");
        QVERIFY(Click(program.form4->SSCommand1).empty());
        QCOMPARE(program.form4->Text2.Text(),
                 platform::FromSystemText(cipher::EncodePassword("second")));
    }

    void composeWindowOpensWithBothFieldsEmpty() {
        forms::Program program;
        QVERIFY(OpenComposeWindow(program, "first1"));
        Type(program.form2->Text1, "an earlier message");
        // One box, the report of Code 1's result. Afterwards the encrypted text in Text2 stands
        // where the message was, so both the contents and the visible field have something to be
        // reset from.
        QCOMPARE(Click(program.form2->SSCommand1).size(), 1u);
        QVERIFY(!program.form2->Text1.IsVisible());
        QVERIFY(!program.form2->Text2.Text().isEmpty());
        // Hides the window directly and not through its own button, so the clearing checked below
        // has to happen on opening.
        program.form2->Hide();

        QVERIFY(OpenComposeWindow(program, "second"));

        QCOMPARE(program.form2->Text1.Text(), QString());
        QCOMPARE(program.form2->Text2.Text(), QString());
        // Besides being emptied, the fields must change places again: the message field in view,
        // the output field hidden.
        QVERIFY(program.form2->Text1.IsVisible());
        QVERIFY(!program.form2->Text2.IsVisible());
        QTRY_VERIFY(program.form2->Text1.Editor()->hasFocus());
    }
};

QTEST_MAIN(PasswordWindowTest)
#include "password_window_test.moc"
