#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/copied_text.h"

namespace platform::Clipboard {
namespace {
QString handedOut;
bool handedOutIsCurrent = false;
}  // namespace

QString GetText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void SetText(const QString& text) {
    CopiedText::Superseded();
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    handedOut = text;
    handedOutIsCurrent = true;
}

void CopyText(const QString& text) {
    CopiedText::Put(text);
    handedOut.clear();
    handedOutIsCurrent = false;
}

void ForgetCopiedText() {
    CopiedText::Clear();
}

bool HoldsHandedOutText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return handedOutIsCurrent && clipboard->ownsClipboard() &&
           clipboard->text(QClipboard::Clipboard) == handedOut;
}

}  // namespace platform::Clipboard
