// The platform layer's clipboard rules on a real X server, without the windows: what reading
// answers for this program's own text, another program's, none, and too much; which text is
// the one the program handed out; and that a copy the user made is marked secret and is what
// the end of the program takes away, never the handed-out text; and what each X11 target of the
// handed-out text gives another program.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>

#include "platform/clipboard.h"

namespace {

using platform::Clipboard::ReadStatus;

// Another program that owns the clipboard while this lives (tests/platform/x11_clipboard_owner).
struct OtherOwner {
    explicit OtherOwner(const QStringList& arguments) {
        process.start(QCoreApplication::applicationDirPath() + "/x11_clipboard_owner", arguments);
        owns = process.waitForReadyRead(10000) && process.readLine().trimmed() == "owner";
        // Qt learns of the new owner from the server.
        QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::clipboard()->ownsClipboard(), 5000);
    }
    ~OtherOwner() {
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
    bool owns = false;
};

// What another program gets for one target of the clipboard (xclip reading it), while the event
// loop here runs to answer.
QByteArray TargetRead(const QString& target) {
    QProcess xclip;
    QSignalSpy ended(&xclip, &QProcess::finished);
    xclip.start("xclip", {"-selection", "clipboard", "-target", target, "-out"});
    if (!ended.wait(20000) || xclip.exitCode() != 0) {
        return "(xclip failed)";
    }
    return xclip.readAllStandardOutput();
}

QString Letter() {
    return QString::fromUtf8("Dear Ann,\r\nmeet me at the caf\xC3\xA9 at 5.");
}

}  // namespace

// Qt sets the clipboard with the server time of the last event it saw; once another program
// has taken the clipboard, no event here is newer, so the tests of other owners come last.
class ClipboardRulesTest : public QObject {
    Q_OBJECT
  private slots:
    // Exactly as set: also a text that begins with a byte-order mark or holds half a surrogate
    // pair, which UTF-8 would not give back.
    void readsThisProgramsOwnText() {
        for (const QString& text :
             {Letter(), QChar(0xFEFF) + Letter(), Letter() + QChar(0xD800) + Letter()}) {
            platform::Clipboard::SetText(text);
            const auto reading = platform::Clipboard::ReadText();
            QCOMPARE(int(reading.status), int(ReadStatus::kText));
            QCOMPARE(reading.text, text);
        }

        platform::Clipboard::SetText({});
        QCOMPARE(int(platform::Clipboard::ReadText().status), int(ReadStatus::kNoText));
    }

    void refusesMoreThanTheMost() {
        platform::Clipboard::SetText(QString(platform::Clipboard::kMostReceivedLength, u'A'));
        QCOMPARE(int(platform::Clipboard::ReadText().status), int(ReadStatus::kText));
        platform::Clipboard::SetText(QString(platform::Clipboard::kMostReceivedLength + 1, u'A'));
        const auto reading = platform::Clipboard::ReadText();
        QCOMPARE(int(reading.status), int(ReadStatus::kTooLarge));
        QVERIFY(reading.text.isEmpty());
        platform::Clipboard::SetText({});
    }

    // The user's copy carries the hint clipboard managers honour, and the end takes it away;
    // the handed-out text stays.
    void forgetsOnlyTheUsersCopy() {
        platform::Clipboard::CopyText("a decrypted message");
        const QMimeData* copy = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        QVERIFY(copy != nullptr && copy->hasFormat("x-kde-passwordManagerHint"));
        QCOMPARE(copy->data("x-kde-passwordManagerHint"), QByteArray("secret"));
        platform::Clipboard::ForgetCopiedText();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        platform::Clipboard::SetText("the envelope");
        const QMimeData* handedOut = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        QVERIFY(!handedOut->hasFormat("x-kde-passwordManagerHint"));
        platform::Clipboard::ForgetCopiedText();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("the envelope"));
        QVERIFY(platform::Clipboard::HoldsHandedOutText());
    }

    // Only what SetText placed, while it is still there, is what the keeper serves after the end.
    void knowsTheHandedOutText() {
        platform::Clipboard::SetText("the envelope");
        QVERIFY(platform::Clipboard::HoldsHandedOutText());
        platform::Clipboard::CopyText("a decrypted message");
        QVERIFY(!platform::Clipboard::HoldsHandedOutText());

        platform::Clipboard::SetText("the envelope");
        QTemporaryFile file;
        QVERIFY(file.open());
        const OtherOwner owner({"plain", file.fileName()});
        QVERIFY(owner.owns);
        QVERIFY(!platform::Clipboard::HoldsHandedOutText());
    }

    // Every target other programs ask for, as ICCCM and Qt define it: UTF-8 for UTF8_STRING and
    // text/plain, Latin-1 for STRING and TEXT; a long text too, which goes out in increments.
    void servesEveryTargetItsBytes() {
        const QByteArray letter =
            "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x80\x9Cq\xE2\x80\x9D\r\n";
        QByteArray longLetter;
        while (longLetter.size() < 3'000'000) {
            longLetter += letter;
        }
        const struct {
            const char* text;
            QByteArray utf8;
            const char* target;
            QByteArray expected;
        } cases[] = {
            {"UTF-8", letter, "UTF8_STRING", letter},
            {"plain", letter, "text/plain", letter},
            {"Latin-1", "caf\xC3\xA9 \xC3\x97\r\n", "STRING", "caf\xE9 \xD7\r\n"},
            {"TEXT", "caf\xC3\xA9 \xC3\x97\r\n", "TEXT", "caf\xE9 \xD7\r\n"},
            {"long", longLetter, "UTF8_STRING", longLetter},
        };
        for (const auto& c : cases) {
            platform::Clipboard::SetText(QString::fromUtf8(c.utf8));
            const QByteArray got = TargetRead(c.target);
            QVERIFY2(got == c.expected, c.text);
        }
        const QList<QByteArray> targets = TargetRead("TARGETS").split('\n');
        for (const char* target : {"UTF8_STRING", "text/plain", "STRING", "TEXT"}) {
            QVERIFY2(targets.contains(target), target);
        }
        platform::Clipboard::SetText({});
    }

    void readsAnotherProgramsText() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(Letter().toUtf8());
        file.flush();
        {
            const OtherOwner owner({"plain", file.fileName()});
            QVERIFY(owner.owns);
            const auto reading = platform::Clipboard::ReadText();
            QCOMPARE(int(reading.status), int(ReadStatus::kText));
            QCOMPARE(reading.text, Letter());
        }
        {
            const OtherOwner owner({"refuse"});
            QVERIFY(owner.owns);
            QCOMPARE(int(platform::Clipboard::ReadText().status), int(ReadStatus::kNoText));
        }
        {
            const OtherOwner owner({"announce", QString::number(1u << 30)});
            QVERIFY(owner.owns);
            QCOMPARE(int(platform::Clipboard::ReadText().status), int(ReadStatus::kTooLarge));
        }
    }
};

QTEST_MAIN(ClipboardRulesTest)
#include "clipboard_rules_test.moc"
