#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform::Clipboard {
namespace {
QString handedOut;
bool handedOutIsCurrent = false;

// The convention KDE's Klipper, GNOME's managers and password managers share.
constexpr const char* kSecretHint = "x-kde-passwordManagerHint";

bool HoldsCopiedText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* current = clipboard->mimeData(QClipboard::Clipboard);
    return clipboard->ownsClipboard() && current != nullptr && current->hasFormat(kSecretHint);
}
}  // namespace

QString GetText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void SetText(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    handedOut = text;
    handedOutIsCurrent = true;
}

void CopyText(const QString& text) {
    auto* copy = new QMimeData;
    copy->setText(text);
    copy->setData(kSecretHint, "secret");
    QGuiApplication::clipboard()->setMimeData(copy, QClipboard::Clipboard);
    handedOut.clear();
    handedOutIsCurrent = false;
}

void ForgetCopiedText() {
    if (HoldsCopiedText()) {
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    }
}

bool HoldsHandedOutText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return handedOutIsCurrent && clipboard->ownsClipboard() &&
           clipboard->text(QClipboard::Clipboard) == handedOut;
}

}  // namespace platform::Clipboard
