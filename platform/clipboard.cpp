#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::Clipboard {

QString GetText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void SetText(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

}  // namespace platform::Clipboard
