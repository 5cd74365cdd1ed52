#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::Clipboard {
namespace {
QString handedOut;
bool handedOutIsCurrent = false;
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
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    handedOut.clear();
    handedOutIsCurrent = false;
}

bool HoldsHandedOutText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return handedOutIsCurrent && clipboard->ownsClipboard() &&
           clipboard->text(QClipboard::Clipboard) == handedOut;
}

}  // namespace platform::Clipboard
