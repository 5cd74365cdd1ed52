// quillmoor-clipboard: holds the text Quillmoor left on the clipboard after Quillmoor has
// ended, until another program takes the clipboard. Reads the text (UTF-8) from standard input
// and answers one byte on standard output once it owns the clipboard.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "platform/core_dumps.h"

int main(int argc, char** argv) {
    platform::DisableCoreDumps();
    QGuiApplication app(argc, argv);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return 1;
    }
    const QString text = QString::fromUtf8(input.readAll());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    std::fputc('+', stdout);
    std::fclose(stdout);
    QObject::connect(clipboard, &QClipboard::changed, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) {
            QCoreApplication::quit();
        }
    });
    return QGuiApplication::exec();
}
