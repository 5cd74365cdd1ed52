// Code 2 as it meets a real mailbox, through the windows: replies that quote earlier messages,
// a password that must not serve both codes, a message that asks for more memory than is free.
#include "age/age.h"
#include "age/memory.h"
#include "form_test_support.h"

using namespace forms_test;

namespace {

// Two different passwords: a block sealed under one does not open with the other, which lets a row
// decide which blocks can be read.
const QString kShared = "shared";
const QString kOther = "other1";

// Marks each line as a mail program does when quoting: "a\r\nb" becomes "> a\r\n> b". The text is
// taken by value because replace changes it in place.
QString Quoted(QString text) {
    return "> " + text.replace("\r\n", "\r\n> ");
}

// One string covers the number, the order and the titles of the boxes; no box at all gives an
// empty string, which is what rows without a box expect.
QString Titles(const std::vector<SeenBox>& boxes) {
    QStringList titles;
    for (const SeenBox& box : boxes) {
        titles << box.title;
    }
    return titles.join(" | ");
}

// Plays a machine with `available` bytes free while it lives.
class WithAvailableMemory {
  public:
    // The number is captured by value, since the reader is called long after this constructor has
    // returned.
    explicit WithAvailableMemory(std::uint64_t available) {
        age::SetAvailableMemoryReader([available] { return std::optional(available); });
    }
    // Takes the pretended figure out again with an empty reader. Being a destructor, it also runs
    // when a failed check leaves the test early, so later tests do not inherit the small machine.
    ~WithAvailableMemory() { age::SetAvailableMemoryReader({}); }
};

}  // namespace

// Tests of the decrypt window build a mail text from sealed blocks, open the window on it, type a
// password and compare boxes, fields and clipboard. Tests of the compose window run Code 1 and
// Code 2 one after the other within one forms::Program, because the refusal depends on what that
// program has already done with the password.
class MailboxTest : public QObject {
    Q_OBJECT
  private slots:
    void decryptWindowOpensTheNewestMessageAndSaysWhatElseTheMailHolds_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("boxes");
        const QString fresh = SealedQuickly("the new message", kShared);
        const QString old = SealedQuickly("the old message", kShared);
        const QString other = SealedQuickly("under another password", kOther);
        QString headerDamaged = old;
        // Changes the third character after the BEGIN line. An age file starts with "age", in
        // Base64 "YWdl", so the d becomes an e and the header no longer reads as age's, while the
        // BEGIN and END lines and the length stay as they were.
        headerDamaged[QString("-----BEGIN AGE ENCRYPTED FILE-----\r\n").size() + 2] = 'e';
        const QString others = "Other Messages In The E-Mail";
        // In this row and the next the same two blocks change places. The unquoted one must win
        // both times, so position does not decide which message is newest.
        QTest::newRow("top-posted reply") << fresh + "\r\nOn Monday Ann wrote:\r\n" + Quoted(old)
                                          << kShared << "the new message" << others;
        QTest::newRow("bottom-posted reply")
            << "On Monday Ann wrote:\r\n" + Quoted(old) + "\r\nMine:\r\n" + fresh << kShared
            << "the new message" << others;
        QTest::newRow("an old block inline, under another password")
            << other + "\r\nand today:\r\n" + fresh << kShared << "the new message" << others;
        // Half a block has a BEGIN line but no END. The search must not run on from it and swallow
        // the whole block that follows.
        QTest::newRow("a clipped first block, an intact second")
            << old.left(old.size() / 2) + "\r\n" + fresh << kShared << "the new message" << others;
        QTest::newRow("a header-damaged first block, an intact second")
            << headerDamaged + fresh << kShared << "the new message" << others;
        // A BEGIN marker in the middle of a sentence is not a message, so no box may speak of
        // others.
        QTest::newRow("a stray BEGIN line in prose")
            << "Copy from the line -----BEGIN AGE ENCRYPTED FILE----- to the end.\r\n" + fresh
            << kShared << "the new message"
            << "";
        // The unquoted block stays shut under this password, so the quoted one is shown instead of
        // a refusal.
        QTest::newRow("the newest under another password: the quote opens")
            << other + Quoted(old) << kShared << "the old message" << others;
        // Nothing is quoted and both blocks open, so nothing tells which is newer. The window
        // shows neither and says so.
        QTest::newRow("two unquoted blocks that both open") << old + "\r\n" + fresh << kShared << ""
                                                            << "Several Messages";
        QTest::newRow("blocks under different passwords, the other one")
            << fresh + "\r\n" + other << kOther << "under another password" << others;
        QTest::newRow("blocks under different passwords, neither")
            << fresh + "\r\n" + other << "neither"
            << ""
            << "Invalid Password";
        // The password is right, but no block is whole, so the box must blame the message and not
        // the password.
        QTest::newRow("a header-damaged block, then a clipped one")
            << headerDamaged + fresh.left(fresh.size() / 2) << kShared << ""
            << "Damaged Message";
    }
    void decryptWindowOpensTheNewestMessageAndSaysWhatElseTheMailHolds() {
        QFETCH(QString, received);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, boxes);
        forms::Program program;
        OpenDecryptWindow(program, received);
        Type(program.form3->Text4, typed);

        const std::vector<SeenBox> seen = ClickAndWait(program.form3->SSCommand1);

        QCOMPARE(Titles(seen), boxes);
        QCOMPARE(program.form3->Text3.Text(), shown);
        // The received text gives way only when a message is shown; after a refusal it stays in
        // view.
        QCOMPARE(program.form3->Text2.IsVisible(), shown.isEmpty());
        // The mail must still be on the clipboard, whether it was opened or refused.
        QCOMPARE(platform::Clipboard::GetText(), received);
    }

    void severalMessagesBoxSaysHowManyTheTextHolds() {
        // Two unquoted blocks open with the typed password and a quoted one does not. The box must
        // still count 3, all that the text holds and not just the readable ones.
        const QString text = SealedQuickly("one", kShared) + SealedQuickly("two", kShared) +
                             Quoted(SealedQuickly("three", kOther));
        forms::Program program;
        OpenDecryptWindow(program, text);
        Type(program.form3->Text4, kShared);
        const std::vector<SeenBox> seen = ClickAndWait(program.form3->SSCommand1);
        QCOMPARE(seen.size(), 1u);
        QCOMPARE(seen[0].title, QString("Several Messages"));
        QVERIFY2(seen[0].text.contains("holds 3 messages"), qPrintable(seen[0].text));
    }

    // The figure comes from the message's work factor, not from the box's text.
    void memoryBoxSaysWhatTheMessageNeeds() {
        // A work factor of 12 means 2^12 = 4096 scrypt blocks of 1 KiB each at age's block size,
        // which makes the 4 MB expected below.
        const auto sealed = age::Encrypt(age::AsBytes("costly"), "pw1234", 12);
        QVERIFY(sealed.ok());
        // 6 MiB are free and 4 MiB are needed, yet the message is refused: the check keeps a
        // margin and does not use up all that is free. The object must live until after the click.
        const WithAvailableMemory machine(6 << 20);
        forms::Program program;
        OpenDecryptWindow(program, QString::fromStdString(sealed.value()));
        Type(program.form3->Text4, "pw1234");
        const std::vector<SeenBox> seen = ClickAndWait(program.form3->SSCommand1);
        QCOMPARE(seen.size(), 1u);
        QCOMPARE(seen[0].title, QString("Not Enough Memory"));
        QVERIFY2(seen[0].text.contains("needs 4 MB"), qPrintable(seen[0].text));
        QVERIFY(program.form3->Text3.Text().isEmpty());
    }

    // Code 1 then Code 2, from the same entry; the window and the clipboard stay as they were.
    void aCode1PasswordIsRefusedForCode2() {
        forms::Program program;
        // Keeps the key derivation for Code 2 short; it has to be set before the button is
        // pressed.
        program.code2WorkFactor = kQuickWorkFactor;
        QVERIFY(OpenComposeWindow(program, "Qu1ll!"));
        Type(program.form2->Text1, "the message");
        QCOMPARE(Titles(Click(program.form2->SSCommand1)), QString("Successful Encryption"));
        // Taken after Code 1 has succeeded, as the state which the refused Code 2 must leave
        // untouched.
        const QString envelope = platform::Clipboard::GetText();
        const QString message = program.form2->Text1.Text();

        const std::vector<SeenBox> seen = ClickAndWait(program.form2->SSCommand2);

        QCOMPARE(Titles(seen), QString("Password Already Used For Code 1"));
        // seen[0] exists here, because the title comparison above fails when there is no box.
        QVERIFY(seen[0].text.contains("Return to the main menu, choose another password"));
        QCOMPARE(platform::Clipboard::GetText(), envelope);
        QCOMPARE(program.form2->Text1.Text(), message);
        QCOMPARE(program.form2->Text2.Text(), envelope);
        QVERIFY(program.form2->IsVisible());
        // Code 1 again stays allowed.
        QCOMPARE(Titles(Click(program.form2->SSCommand1)), QString("Successful Encryption"));
    }

    // Code 2 first; the same password typed again later, for a new message, then Code 1.
    void aCode2PasswordIsRefusedForCode1EvenWhenTypedAgain() {
        forms::Program program;
        program.code2WorkFactor = kQuickWorkFactor;
        QVERIFY(OpenComposeWindow(program, "s3cret"));
        Type(program.form2->Text1, "first");
        QCOMPARE(Titles(ClickAndWait(program.form2->SSCommand2)), QString("Successful Encryption"));
        // Leaves the compose window, so that the second visit goes through the password window
        // again. The program must remember the password's use across visits, not just while the
        // window is open.
        QVERIFY(Click(program.form2->SSCommand3).empty());
        QVERIFY(OpenComposeWindow(program, "s3cret"));
        Type(program.form2->Text1, "second");
        // A known text replaces the output of Code 2, so that anything the refused Code 1 wrote to
        // the clipboard would show.
        platform::Clipboard::SetText("before");

        QCOMPARE(Titles(Click(program.form2->SSCommand1)),
                 QString("Password Already Used For Code 2"));
        QCOMPARE(platform::Clipboard::GetText(), QString("before"));
        QCOMPARE(program.form2->Text1.Text(), QString("second"));
        // The output field is empty and the message still in view: the refusal comes before
        // anything is encrypted.
        QVERIFY(program.form2->Text2.Text().isEmpty());
        QVERIFY(program.form2->Text1.IsVisible());

        // Another password is free for Code 1.
        QVERIFY(Click(program.form2->SSCommand3).empty());
        // The refusal belongs to the password and not to the program, so a fresh one must work in
        // the same session.
        QVERIFY(OpenComposeWindow(program, "n3w pw"));
        Type(program.form2->Text1, "third");
        QCOMPARE(Titles(Click(program.form2->SSCommand1)), QString("Successful Encryption"));
    }
};

QTEST_MAIN(MailboxTest)
#include "mailbox_test.moc"
