#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/copied_text.h"

namespace platform::Clipboard {
namespace {
// What SetText placed there, known by the toolkit's object that holds it: a copy of the text
// itself would keep a long one in memory after another program has taken the clipboard.
const QMimeData* handedOut = nullptr;
}  // namespace

QString GetText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void SetText(const QString& text) {
    CopiedText::Superseded();
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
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
