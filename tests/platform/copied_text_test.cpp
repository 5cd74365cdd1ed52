// The user's copy of a decrypted message: marked for clipboard managers, and replaced with an
// empty text where it is still on the clipboard, whoever set it there, at Clear and after the
// delay, while whatever else the user copied since is left alone.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>
#include <chrono>

#include "platform/clipboard.h"
#include "platform/copied_text.h"

using namespace std::chrono_literals;

namespace {
const QString kMessage = QStringLiteral("The secret is under the third stone");

QByteArray Format(const char* name) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data != nullptr ? data->data(name) : QByteArray();
}
}  // namespace

class CopiedTextTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        platform::CopiedText::ResetForTests();
        platform::CopiedText::SetClearAfterForTests(platform::CopiedText::kClearAfter);
        platform::Clipboard::SetText(QStringLiteral("before"));
    }

    void copyCarriesEveryManagersHint() {
        platform::Clipboard::CopyText(kMessage);
        QCOMPARE(platform::Clipboard::GetText(), kMessage);
        QCOMPARE(Format("x-kde-passwordManagerHint"), QByteArray("secret"));
        QCOMPARE(Format("application/x-copyq-hidden"), QByteArray("1"));
    }

    // What the clipboard holds after Clear, by what happened since the copy.
    void clearReplacesOnlyTheCopy_data() {
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("afterClear");
        QTest::newRow("nothing: the copy becomes an empty text") << QString() << QString();
        QTest::newRow("the user copied something else") << QStringLiteral("other") << "other";
        QTest::newRow("an envelope handed out since")
            << QStringLiteral("envelope") << QStringLiteral("envelope");
    }
    void clearReplacesOnlyTheCopy() {
        QFETCH(QString, since);
        QFETCH(QString, afterClear);
        platform::Clipboard::CopyText(kMessage);
        if (since == QStringLiteral("envelope")) {
            platform::Clipboard::SetText(since);
        } else if (!since.isNull()) {
            QGuiApplication::clipboard()->setText(since, QClipboard::Clipboard);
        }
        QCoreApplication::processEvents();
        platform::Clipboard::ForgetCopiedText();
        QCOMPARE(platform::Clipboard::GetText(), afterClear);
    }

    void copyIsReplacedAfterTheDelayOnly() {
        platform::CopiedText::SetClearAfterForTests(1500ms);
        platform::Clipboard::CopyText(kMessage);
        QTest::qWait(50);
        QCOMPARE(platform::Clipboard::GetText(), kMessage);
        QTRY_COMPARE_WITH_TIMEOUT(platform::Clipboard::GetText(), QString(), 5000);
    }

    // The program's own hand-out after a copy is never taken for the copy when the delay ends.
    void anEnvelopeHandedOutAfterACopyOutlivesTheDelay() {
        platform::CopiedText::SetClearAfterForTests(100ms);
        platform::Clipboard::CopyText(kMessage);
        platform::Clipboard::SetText(kMessage);
        QTest::qWait(300);
        QCOMPARE(platform::Clipboard::GetText(), kMessage);
    }

    void aLaterCopyRestartsTheDelay() {
        // Margins of a second each way, so that a busy machine's late timers cannot decide it.
        platform::CopiedText::SetClearAfterForTests(2000ms);
        platform::Clipboard::CopyText(QStringLiteral("first"));
        QTest::qWait(1000);
        platform::Clipboard::CopyText(kMessage);
        QTest::qWait(1000);
        QCOMPARE(platform::Clipboard::GetText(), kMessage);
        QTRY_COMPARE_WITH_TIMEOUT(platform::Clipboard::GetText(), QString(), 5000);
    }

    void theDefaultDelayIsThirtySeconds() { QCOMPARE(platform::CopiedText::kClearAfter, 30000ms); }
};

QTEST_MAIN(CopiedTextTest)
#include "copied_text_test.moc"
