#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <chrono>
#include <utility>

#include "platform/clipboard_reader_x11.h"
#include "platform/copied_text.h"

namespace platform::Clipboard {
namespace {
// What SetText placed there, known by the toolkit's object that holds it: a copy of the text
// itself would keep a long one in memory after another program has taken the clipboard.
const QMimeData* handedOut = nullptr;

// An owner silent for this long has stopped: the window is frozen meanwhile, as it is while any
// other program's text comes in.
constexpr std::chrono::seconds kOwnerPatience{15};

Reading Taken(QString text) {
    if (text.size() > kMostReceivedLength) {
        return {ReadStatus::kTooLarge, {}};
    }
    if (text.isEmpty()) {
        return {ReadStatus::kNoText, {}};
    }
    return {ReadStatus::kText, std::move(text)};
}

// UTF-8 takes at most three bytes for each UTF-16 unit: anything larger is too large as text.
Reading FromX11(x11::ClipboardReading reading) {
    switch (reading.status) {
        case x11::ClipboardRead::kText:
            return Taken(QString::fromUtf8(reading.utf8));
        case x11::ClipboardRead::kNoText:
            return {ReadStatus::kNoText, {}};
        case x11::ClipboardRead::kUnreadable:
            return {ReadStatus::kUnreadable, {}};
        case x11::ClipboardRead::kTooLarge:
            return {ReadStatus::kTooLarge, {}};
    }
    return {ReadStatus::kUnreadable, {}};
}

// On Wayland Qt reads, and gives up after a second without data, keeping that empty answer for
// the offer: an offer of text that comes back empty was not handed over.
Reading ReadOfferOnWayland(QClipboard& clipboard) {
    const QMimeData* offered = clipboard.mimeData(QClipboard::Clipboard);
    if (offered == nullptr || !offered->hasText()) {
        return {ReadStatus::kNoText, {}};
    }
    Reading reading = Taken(offered->text());
    if (reading.status == ReadStatus::kNoText) {
        reading.status = ReadStatus::kUnreadable;
    }
    return reading;
}

// Reading UTF-8 gives back the very same text, unless the text holds half a surrogate pair
// (which has no UTF-8 form) or begins with a byte-order mark (which reading UTF-8 drops).
bool Utf8GivesItBack(const QString& text) {
    return text.isValidUtf16() && !text.startsWith(QChar(0xFEFF));
}

// Held once, in UTF-8: what X11's UTF8_STRING and Wayland's text/plain;charset=utf-8 hand over
// as they are (sharing these bytes, not copying them), and half what the toolkit's UTF-16 text
// would keep for as long as the program serves a long sealed text. A reader that asks for
// another form (Latin-1 STRING, Windows' UTF-16, this program's own reading) gets it converted
// for that one request. A text UTF-8 would not give back exactly is held as it is.
QMimeData* Held(const QString& text) {
    auto* data = new QMimeData;
    if (!Utf8GivesItBack(text)) {
        data->setText(text);
        return data;
    }
    QByteArray utf8 = text.toUtf8();
    utf8.squeeze();  // the conversion reserves three bytes for each UTF-16 unit
    data->setData(QStringLiteral("text/plain"), utf8);
    return data;
}

}  // namespace

// What this program put there is read in place, with no transfer.
Reading ReadText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard()) {
        return Taken(clipboard->text(QClipboard::Clipboard));
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        return FromX11(x11::ReadClipboard(std::size_t(kMostReceivedLength) * 3, kOwnerPatience));
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        return ReadOfferOnWayland(*clipboard);
    }
    // The system holds the text itself (Windows, and the offscreen platform of the tests).
    return Taken(clipboard->text(QClipboard::Clipboard));
}

QString GetText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

QByteArray GetTextAsUtf8() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data != nullptr ? data->data(QStringLiteral("text/plain")) : QByteArray();
}

void SetText(const QString& text) {
    CopiedText::Superseded();
    QGuiApplication::clipboard()->setMimeData(Held(text), QClipboard::Clipboard);
    handedOut = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

void CopyText(const QString& text) {
    CopiedText::Put(text);
    handedOut = nullptr;
}

void ForgetCopiedText() {
    CopiedText::Clear();
}

bool HoldsHandedOutText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return handedOut != nullptr && clipboard->ownsClipboard() &&
           clipboard->mimeData(QClipboard::Clipboard) == handedOut;
}

}  // namespace platform::Clipboard
