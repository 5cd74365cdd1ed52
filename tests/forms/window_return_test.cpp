// Every window of the encryption and decryption steps leads back to the main window, by its
// return button or by the close button of its title bar.
#include "form_test_support.h"

using namespace forms_test;

namespace {

enum class Way { CloseButton, ReturnButton };

}  // namespace

class WindowReturnTest : public QObject {
    Q_OBJECT
  private slots:
    void returnsToTheMainWindow_data() {
        QTest::addColumn<int>("window");  // 2, 3 or 4
        QTest::addColumn<int>("way");
        QTest::newRow("password window, close") << 4 << int(Way::CloseButton);
        QTest::newRow("compose window, close") << 2 << int(Way::CloseButton);
        QTest::newRow("compose window, return") << 2 << int(Way::ReturnButton);
        QTest::newRow("decrypt window, close") << 3 << int(Way::CloseButton);
        QTest::newRow("decrypt window, return") << 3 << int(Way::ReturnButton);
    }
    void returnsToTheMainWindow() {
        QFETCH(int, window);
        QFETCH(int, way);
        forms::Program program;
        platform::Form* form = nullptr;
        platform::SSCommand* returnButton = nullptr;
        switch (window) {
            case 2:
                QVERIFY(OpenComposeWindow(program, "Secret"));
                form = &*program.form2;
                returnButton = &program.form2->SSCommand3;
                break;
            case 3:
                OpenDecryptWindow(program, Sealed("hello", "Secret"));
                program.form1->Hide();
                form = &*program.form3;
                returnButton = &program.form3->SSCommand3;
                break;
            default:
                program.form4->Show();
                form = &*program.form4;
                break;
        }
        QVERIFY(!program.form1->IsVisible());

        if (Way(way) == Way::CloseButton) {
            QVERIFY(form->close() == false);  // the window is hidden, never destroyed
        } else {
            QVERIFY(Click(*returnButton).empty());
        }

        QVERIFY(!form->IsVisible());
        QVERIFY(program.form1->IsVisible());
        QVERIFY(!program.form5->IsVisible());
    }

    // Only the password window opens the compose window again, and it clears the fields of
    // both first: what they held can never be seen again, so Return lets go of it at once,
    // and the windows show what they always showed when reopened.
    void composeWindowReturnEmptiesWhatNoOneCanSeeAgain() {
        forms::Program program;
        QVERIFY(OpenComposeWindow(program, "Secret"));
        Type(program.form2->Text1, "kept");
        QVERIFY(Click(program.form2->SSCommand1).size() == 1);
        QVERIFY(!program.form2->Text2.Text().isEmpty());
        QVERIFY(Click(program.form2->SSCommand3).empty());
        QCOMPARE(program.form2->Text1.Text(), QString());
        QCOMPARE(program.form2->Text2.Text(), QString());
        QCOMPARE(program.form4->Text1.Text(), QString());
        QCOMPARE(program.form4->Text2.Text(), QString());

        QVERIFY(OpenComposeWindow(program, "Other1"));
        QCOMPARE(program.form2->Text1.Text(), QString());
        QCOMPARE(program.form2->Text2.Text(), QString());
        QCOMPARE(program.form4->Text2.Text().size(), 6);
        QVERIFY(program.form2->Text1.IsVisible());
    }

    void decryptWindowReturnEmptiesItsTexts() {
        forms::Program program;
        OpenDecryptWindow(program, Sealed("hello", "Secret"));
        Type(program.form3->Text4, "Secret");
        QCOMPARE(program.form3->Label2.Caption(), QString("Secret"));
        QVERIFY(Click(program.form3->SSCommand3).empty());
        QCOMPARE(program.form3->Text2.Text(), QString());
        QCOMPARE(program.form3->Text3.Text(), QString());
        // The password entry and the reference password, which the next activation sets anew.
        QCOMPARE(program.form3->Text4.Text(), QString());
        QCOMPARE(program.form3->Label2.Caption(), QString());
    }
};

QTEST_MAIN(WindowReturnTest)
#include "window_return_test.moc"
