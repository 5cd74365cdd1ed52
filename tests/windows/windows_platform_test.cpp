// The platform layer's Windows half on Qt's real windows platform (under wine on a private X
// display): the end of a session ends the program once and only when it really ends, the copy
// of a decrypted message carries the formats that keep it out of clipboard histories, and the
// text handed out is flushed to the system, so it no longer depends on the program's process.
#include <windows.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

#include "platform/clipboard.h"
#include "platform/clipboard_keeper.h"
#include "platform/end_signals.h"

namespace {

int ends = 0;
void CountEnd() {
    ++ends;
}

UINT Format(const wchar_t* name) {
    return RegisterClipboardFormatW(name);
}

// What the system clipboard holds now, read as another program reads it.
struct SystemClipboard {
    SystemClipboard() { opened = OpenClipboard(nullptr) != FALSE; }
    ~SystemClipboard() {
        if (opened) {
            CloseClipboard();
        }
    }
    bool Has(const wchar_t* name) const { return IsClipboardFormatAvailable(Format(name)); }
    // The DWORD a format holds; -1 when it is missing or of another size.
    long long Dword(const wchar_t* name) const {
        HANDLE data = GetClipboardData(Format(name));
        if (data == nullptr || GlobalSize(data) < sizeof(DWORD)) {
            return -1;
        }
        const DWORD value = *static_cast<const DWORD*>(GlobalLock(data));
        GlobalUnlock(data);
        return value;
    }
    QString Text() const {
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        if (data == nullptr) {
            return {};
        }
        const QString text = QString::fromWCharArray(static_cast<const wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
        return text;
    }
    bool opened = false;
};

constexpr const wchar_t* kMonitors = L"ExcludeClipboardContentFromMonitorProcessing";
constexpr const wchar_t* kHistory = L"CanIncludeInClipboardHistory";
constexpr const wchar_t* kCloud = L"CanUploadToCloudClipboard";

}  // namespace

class WindowsPlatformTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        platform::HoldTerminationSignals();
        platform::EndOnTerminationSignals(&CountEnd);
    }

    void sessionEndEndsTheProgramOnce() {
        QWidget window;
        window.show();
        const HWND hwnd = reinterpret_cast<HWND>(window.winId());
        QVERIFY(SendMessageW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) != 0);
        QCOMPARE(ends, 0);
        // Another program refused, so the session goes on, and so does this program.
        SendMessageW(hwnd, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
        QCOMPARE(ends, 0);
        SendMessageW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        SendMessageW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        QCOMPARE(ends, 1);
        // Each top-level window gets the message; the program ends once.
        SendMessageW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        QCOMPARE(ends, 1);
    }

    void aCopyIsKeptOutOfHistoriesAndTheHandedOutTextIsNot() {
        platform::Clipboard::CopyText(QStringLiteral("decrypted message"));
        {
            const SystemClipboard clipboard;
            QVERIFY(clipboard.opened);
            QCOMPARE(clipboard.Text(), QStringLiteral("decrypted message"));
            QVERIFY(clipboard.Has(kMonitors));
            QCOMPARE(clipboard.Dword(kHistory), 0LL);
            QCOMPARE(clipboard.Dword(kCloud), 0LL);
        }
        platform::Clipboard::SetText(QStringLiteral("sealed block"));
        const SystemClipboard clipboard;
        QCOMPARE(clipboard.Text(), QStringLiteral("sealed block"));
        QVERIFY(!clipboard.Has(kMonitors));
        QVERIFY(!clipboard.Has(kHistory));
        QVERIFY(!clipboard.Has(kCloud));
    }

    void theEndTakesTheCopyOffTheClipboard() {
        platform::Clipboard::CopyText(QStringLiteral("decrypted message"));
        platform::Clipboard::ForgetCopiedText();
        const SystemClipboard clipboard;
        QVERIFY(clipboard.Text() != QStringLiteral("decrypted message"));
    }

    void theHandedOutTextIsFlushedToTheSystemAtTheEnd() {
        platform::Clipboard::SetText(QStringLiteral("sealed block"));
        QVERIFY(QGuiApplication::clipboard()->ownsClipboard());
        QCOMPARE(platform::KeepClipboardAfterExit(), platform::AfterWindowsClose::EndNow);
        // Flushed: the system holds its own copy, and the program's data object is gone from it.
        QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());
        const SystemClipboard clipboard;
        QCOMPARE(clipboard.Text(), QStringLiteral("sealed block"));
    }
};

QTEST_MAIN(WindowsPlatformTest)
#include "windows_platform_test.moc"
